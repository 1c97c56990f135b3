/*
 * Answers a request for a report's picture from finished results, or with a null image while a
 * coroutine fetches it. A key moves from pending to done when its fetch ends, and the signal then
 * lets views ask again.
 */
#include "screens/sites/site_report_thumbnails.h"

#include <QPointer>

#include "operations/site_report_operations.h"

SiteReportThumbnails::SiteReportThumbnails(int edge, QObject* parent)
    : QObject(parent), m_edge(edge)
{}

QString SiteReportThumbnails::keyOf(const SiteReport& report)
{
    // An edited report whose first photo changed is drawn afresh.
    return QString::number(report.id.value_or(0)) + QLatin1Char('|') + report.photos.value(0);
}

QImage SiteReportThumbnails::pictureFor(const SiteReport& report)
{
    if (report.photos.isEmpty()) {
        return {};
    }
    const QString key = keyOf(report);
    if (const auto done = m_done.constFind(key); done != m_done.constEnd()) {
        return done->value_or(QImage());
    }
    if (!m_pending.contains(key)) {
        m_pending.insert(key);
        fetch(report, key);
    }
    return {};
}

bool SiteReportThumbnails::isSettled(const SiteReport& report) const
{
    return report.photos.isEmpty() || m_done.contains(keyOf(report));
}

// Both arguments are copies, since the caller's references may be gone when the coroutine resumes.
QCoro::Task<> SiteReportThumbnails::fetch(SiteReport report, QString key)
{
    const QPointer<SiteReportThumbnails> self(this);
    std::optional<QImage> picture;
    try {
        picture = co_await SiteReportOperations::thumbnail(report, m_edge);
    } catch (...) {
        // No picture: the placeholder stays, without a message.
    }
    if (!self) {
        co_return;
    }
    m_pending.remove(key);
    // A failed fetch is stored as an empty optional, so the key counts as settled and is not
    // fetched again.
    m_done.insert(key, picture);
    emit arrived();
}
