#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <QCoroTask>

#include "providers/briefing_item.h"
#include "providers/briefing_service.h"
#include "theme/cut_corner_card.h"

class AppState;
class QVBoxLayout;

// "Bugün": the daily briefing grouped by severity, each line with a way to the screen that
// deals with it, and the daily summary behind the share button. Loads once per build; the
// owner builds it anew when the app state changes.
class TodayBriefingCard : public CutCornerCard {
    Q_OBJECT
public:
    static constexpr int kLoadingHeight = 64;

    // What an owner that reads the archive itself hands the card: the inputs it began with
    // BriefingService::readInputs at the moment it counted the archive's documents at, those
    // counts, and the missing mandatory documents it rated over them.
    struct Given {
        QCoro::Task<BriefingInputs> inputs;
        std::pair<int, int> documentCounts;
        int missingDocuments = 0;
    };

    // Reads the whole briefing itself unless `given`.
    explicit TodayBriefingCard(AppState& state, QWidget* parent = nullptr,
                               std::optional<Given> given = {});

    bool isLoading() const { return m_loading; }
    const QList<BriefingItem>& items() const { return m_items; }

    // The sidebar id tried for an item's target: "araclar" is the vehicle list and the
    // maintenance line opens the equipment list its hint names.
    static std::optional<QString> sidebarIdFor(const QString& target);
    // False when the table hides the target's destination here: its line has no "Çöz".
    static bool offers(const QString& target);
    // The sidebar destination in the wide layout, else the page pushed on the nearest stack;
    // the app state is told once that page closes. A hidden destination opens nothing.
    void navigate(const QString& target);
    void showSummarySheet();

    static QString symbolFor(const QString& kind);
    static QColor colorFor(BriefingSeverity severity);

signals:
    // The lines, or the failure, are shown.
    void loaded();

private:
    QCoro::Task<> load(std::optional<Given> given);
    void showItems();
    void showFailure(const QString& message);
    QWidget* buildHeader(int critical, int warning);
    QWidget* buildTile(const BriefingItem& item);

    AppState& m_state;
    QVBoxLayout* m_body;
    QList<BriefingItem> m_items;
    bool m_loading = true;
};
