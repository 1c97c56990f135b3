/*
 * Builds the common frame of the cash views: a ReportFrame with the heading row, a scrolling
 * column for the derived view to fill, and reads that go through the derived load().
 */
#include "screens/nakit/cash_view_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/scroll_page.h"

CashViewPage::CashViewPage(const QString& title, const QString& subtitle, const char* name,
                           const QStringList& tables, QWidget* parent)
    : ShellPage(title, parent)
{
    const QString pageName = QString::fromLatin1(name);
    setObjectName(pageName + QStringLiteral("Screen"));
    m_frame = new ReportFrame({.name = pageName, .refreshKey = true}, this);
    body()->addLayout(m_frame->headRow(subtitle));

    const ScrollPage::Column scroll = ScrollPage::column(m_frame, {0, 8, 4, 8}, 12);
    scroll.scroll->setObjectName(pageName + QStringLiteral("Page"));
    scroll.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = scroll.layout;
    m_frame->setContent(scroll.scroll);
    body()->addWidget(m_frame, 1);

    connect(m_frame, &ReportFrame::loaded, this, &CashViewPage::loaded);
    m_frame->reloadOnChanges(tables);
    // load() is pure virtual here and the derived constructor has not run yet, so this lambda may
    // be called only once the whole page is built.
    m_frame->start([this] { return load(); });
}
