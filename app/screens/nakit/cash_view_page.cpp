#include "screens/nakit/cash_view_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

CashViewPage::CashViewPage(const QString& title, const QString& subtitle, const char* name,
                           const QStringList& tables, QWidget* parent)
    : ShellPage(title, parent)
{
    const QString pageName = QString::fromLatin1(name);
    setObjectName(pageName + QStringLiteral("Screen"));
    m_frame = new ReportFrame({.name = pageName, .refreshKey = true}, this);
    body()->addLayout(m_frame->headRow(subtitle));

    auto* scroll = new QScrollArea(m_frame);
    scroll->setObjectName(pageName + QStringLiteral("Page"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget(scroll);
    m_content = new QVBoxLayout(page);
    m_content->setContentsMargins(0, 8, 4, 8);
    m_content->setSpacing(12);
    scroll->setWidget(page);
    m_frame->setContent(scroll);
    body()->addWidget(m_frame, 1);

    connect(m_frame, &ReportFrame::loaded, this, &CashViewPage::loaded);
    m_frame->reloadOnChanges(tables);
    m_frame->start([this] { return load(); });
}
