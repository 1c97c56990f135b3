#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

#include <QCoroTask>

#include "models/site_report.h"

// The first photo of each report card, fetched once (on a client from the office) and drawn
// off the UI thread. A card asks while it is drawn; until the picture is there, and for good
// when there is none, the card shows its placeholder.
class SiteReportThumbnails : public QObject {
    Q_OBJECT
public:
    explicit SiteReportThumbnails(int edge, QObject* parent = nullptr);

    // The report's picture when it has arrived; a null image otherwise, the first call
    // starting its fetch.
    QImage pictureFor(const SiteReport& report);
    // True once the fetch has ended, with a picture or without.
    bool isSettled(const SiteReport& report) const;

signals:
    void arrived();

private:
    static QString keyOf(const SiteReport& report);
    QCoro::Task<> fetch(SiteReport report, QString key);

    int m_edge;
    QHash<QString, std::optional<QImage>> m_done;
    QSet<QString> m_pending;
};
