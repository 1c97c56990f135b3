/*
 * Builds a row of back arrow and title. The arrow looks for the PageStack when it is clicked, not
 * when the bar is built, so a page can make its bar before it is pushed.
 */
#include "widgets/page_title_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/page_stack.h"

PageTitleBar::PageTitleBar(const QString& title, QWidget* page) : QWidget(page)
{
    setObjectName(QStringLiteral("pageTitleBar"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(8, 8, 16, 8);
    m_row->setSpacing(8);
    auto* back = new QToolButton(this);
    m_back = back;
    back->setObjectName(QStringLiteral("backButton"));
    back->setIcon(MaterialIcons::icon(QStringLiteral("arrow_back"), palette().text().color()));
    back->setAutoRaise(true);
    // Null once the page is destroyed; then, or when no stack holds the page, a click does
    // nothing.
    const QPointer<QWidget> closing(page);
    connect(back, &QToolButton::clicked, this, [closing] {
        if (PageStack* stack = closing ? PageStack::of(closing) : nullptr) {
            stack->closePage(closing);
        }
    });
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("screenTitle"));
    m_title->setFont(AppTheme::current().appBarTitle());
    m_row->addWidget(back);
    // The stretch gives the title the spare width, which keeps widgets from addEnd at the far end.
    m_row->addWidget(m_title, 1);
}

QVBoxLayout* PageTitleBar::column(const QString& title, QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageTitleBar(title, page));
    return layout;
}

QString PageTitleBar::title() const
{
    return m_title->text();
}

void PageTitleBar::setTitle(const QString& title)
{
    m_title->setText(title);
}

void PageTitleBar::onBack(std::function<void()> back)
{
    // Cuts the clicked connections made with this bar as receiver, so neither the default close
    // nor an earlier handler runs beside the new one.
    disconnect(m_back, &QToolButton::clicked, this, nullptr);
    connect(m_back, &QToolButton::clicked, this, std::move(back));
}

void PageTitleBar::addEnd(QWidget* widget)
{
    m_row->addWidget(widget);
}
