/*
 * Lays out a list's head buttons in one row and turns their clicks into sortChosen() and
 * exportRequested(). The constructor builds the standard buttons from the options; addButton()
 * then appends a screen's own, whose clicks the screen connects itself.
 */
#include "widgets/list_action_row.h"

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/selection_bar.h"
#include "widgets/sort_menu_button.h"

#include <QHBoxLayout>
#include <QToolButton>

ListActionRow::ListActionRow(const Options& options, QWidget* parent) : QWidget(parent)
{
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    // Without a selection m_select stays null, so selectButton() can return null; the same holds
    // for exportButton() without exports.
    if (options.selection) {
        m_select = SelectionBar::makeEnterButton(options.selection, this);
        m_select->setAutoRaise(true);
        m_row->addWidget(m_select);
    }
    m_sort = new SortMenuButton(options.sortLabels, 0, this);
    m_sort->setObjectName(options.name + QStringLiteral("SortButton"));
    connect(m_sort, &SortMenuButton::optionSelected, this, [this](int option) {
        // Set before the signal, so a slot that asks the sort button finds the new choice.
        m_sort->setSelectedIndex(option);
        emit sortChosen(option);
    });
    m_row->addWidget(m_sort);
    if (options.exports) {
        m_export = new QToolButton(this);
        m_export->setObjectName(options.name + QStringLiteral("ExportButton"));
        m_export->setAutoRaise(true);
        m_export->setToolTip(QStringLiteral("Excel'e Aktar"));
        m_export->setIcon(
            MaterialIcons::icon(options.exportIcon, AppTheme::current().scheme.onSurface));
        connect(m_export, &QToolButton::clicked, this, &ListActionRow::exportRequested);
        m_row->addWidget(m_export);
    }
}

QToolButton* ListActionRow::addButton(const QString& name, const QString& icon, const QString& text)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setToolTip(text);
    button->setAccessibleName(text);
    // A tool button shows only its icon by default; this text appears once its style is set to
    // show text.
    button->setText(text);
    button->setIcon(MaterialIcons::icon(icon, AppTheme::current().scheme.onSurface));
    m_row->addWidget(button);
    return button;
}
