/*
 * Stacks settings rows and section headers in a scroll area, in the order the add calls are made.
 * Headers and their dividers are created without the scheme's colours and marked by object name;
 * paintHeaders() finds them by that name, so it has to run after they are added and again when the
 * scheme changes.
 */
#include "widgets/settings_list.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "widgets/divider_line.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/page_stack.h"

SettingsList::SettingsList(const QMargins& margins, int spacing, QWidget* parent)
    : QScrollArea(parent), m_content(new QWidget)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // The content is created without a parent; the scroll area takes ownership of it here.
    setWidget(m_content);
    m_column = paddedColumn(m_content, margins, spacing);
}

SettingsRow* SettingsList::addRow(const char* name, const QString& icon, const QString& title,
                                  const QString& subtitle, SettingsRow::Trailing trailing)
{
    auto* row = new SettingsRow(icon, title, subtitle, trailing, m_content);
    row->setObjectName(QString::fromLatin1(name));
    m_column->addWidget(row);
    return row;
}

SettingsRow* SettingsList::addPageRow(const char* name, const QString& icon, const QString& title,
                                      const QString& subtitle, PageMaker make)
{
    SettingsRow* row = addRow(name, icon, title, subtitle, SettingsRow::Trailing::Chevron);
    // `make` runs at each click, so every opening gets a new page. It is called only once a stack
    // is found, so no page is built without one to take it.
    connect(row, &SettingsRow::clicked, this, [this, make = std::move(make)] {
        if (PageStack* stack = PageStack::of(this)) {
            stack->push(make());
        }
    });
    return row;
}

void SettingsList::addHeader(const QString& title)
{
    m_column->addSpacing(8);
    addDivider(m_column, m_content)->setObjectName(QStringLiteral("sectionDivider"));
    auto* header = namedLabel(QStringLiteral("sectionHeader"), AppTheme::current().font(14, 700),
                              m_content, title);
    header->setContentsMargins(16, 12, 16, 4);
    m_column->addWidget(header);
}

void SettingsList::paintHeaders(const ColorScheme& scheme)
{
    // The search goes through all descendants, so another label of this name inside a row would be
    // coloured too.
    for (QLabel* header : m_content->findChildren<QLabel*>(QStringLiteral("sectionHeader"))) {
        header->setStyleSheet(QStringLiteral("color: %1;").arg(scheme.primary.name()));
    }
    for (QFrame* divider : m_content->findChildren<QFrame*>(QStringLiteral("sectionDivider"))) {
        divider->setStyleSheet(QStringLiteral("color: %1;").arg(scheme.outlineVariant.name()));
    }
}
