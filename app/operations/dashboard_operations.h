#pragma once

#include <QDate>
#include <QList>

#include <optional>

#include <QCoroTask>

#include "engine/compliance_row.h"
#include "providers/archive_glance.h"
#include "services/suggestion_service.h"

class AppState;

// The dashboard's own reads beyond the briefing and the app state.
class DashboardOperations {
public:
    // The open tasks due on or before the day (the agenda tile's count), from the repository:
    // a client counts the office's tasks.
    static QCoro::Task<int> dueTaskCount(QDate day);

    struct Overview {
        // On a client of an office machine of an older version, the facts of every document,
        // let go once counted and rated (off the UI thread: at 50,000 documents even freeing
        // them takes a few milliseconds); its due rows are split into the two lists below.
        // Otherwise the counts, the due rows and each person's latest expiry of a tracked type
        // are read alone, here or on the office machine, and this stays empty.
        ArchiveGlance glance;
        int documentCount = 0;
        // (expired, expiring) at `now`, as BriefingService::countDocuments counts them.
        std::pair<int, int> dueCounts;
        // The documents whose expiry has passed at `now`, and those that expire from then until
        // the asked moment, in the archive's order.
        QList<DueDocument> expired;
        QList<DueDocument> expiring;
        // False when no document type is tracked: then there are no rows.
        bool tracking = false;
        // Compliance of the app state's persons, in their order; rated once for the page and
        // its briefing.
        QList<ComplianceRow> rows;
        int missing = 0;
    };
    // The archive at a glance and the compliance of the app state's persons, read, split,
    // counted and rated off the UI thread. The app state outlives the task.
    static QCoro::Task<Overview> overview(AppState& state, qint64 nowMs, qint64 dueBeforeMs);
    // The suggestion of this machine's data, read off the UI thread. The app state's persons are
    // used when they are this machine's; the state outlives the task.
    static QCoro::Task<std::optional<Suggestion>> suggestion(AppState& state);
};
