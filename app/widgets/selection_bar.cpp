/*
 * Draws the strip of selection mode and keeps it in step with a SelectionState it does not own.
 * The leave button changes the state directly, and the state's changed() signal then brings sync()
 * to redraw the bar. Selecting all and deleting are only passed on as signals, because the bar
 * knows neither the rows nor the records. The enter button made here drives the same state from
 * outside the bar.
 */
#include "widgets/selection_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/selection_state.h"

SelectionBar::SelectionBar(SelectionState* state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("selectionBar"));
    const AppThemeData& theme = AppTheme::current();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* leave = new QToolButton(this);
    leave->setObjectName(QStringLiteral("leaveSelectionButton"));
    leave->setToolTip(QStringLiteral("Seçimi bırak"));
    leave->setIcon(MaterialIcons::icon(QStringLiteral("close"), theme.scheme.onSurface));
    connect(leave, &QToolButton::clicked, this, [this] { m_state->setActive(false); });
    layout->addWidget(leave);

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("selectionCountLabel"));
    m_count->setFont(theme.appBarTitle());
    // The stretch gives the count all spare width and pushes the buttons to the end.
    layout->addWidget(m_count, 1);

    auto* all = new QPushButton(QStringLiteral("Tümünü seç"), this);
    all->setObjectName(QStringLiteral("selectAllButton"));
    all->setProperty("variant", QStringLiteral("text"));
    connect(all, &QPushButton::clicked, this, &SelectionBar::selectAllRequested);
    layout->addWidget(all);

    m_delete =
        new QPushButton(MaterialIcons::icon(QStringLiteral("delete"), theme.scheme.error, 18),
                        QStringLiteral("Seçilenleri sil"), this);
    m_delete->setObjectName(QStringLiteral("deleteSelectedButton"));
    m_delete->setProperty("variant", QStringLiteral("text"));
    connect(m_delete, &QPushButton::clicked, this, &SelectionBar::deleteRequested);
    layout->addWidget(m_delete);

    connect(state, &SelectionState::changed, this, &SelectionBar::sync);
    // changed() reports only later changes, so the first look is set by hand; the state may
    // already be active.
    sync();
}

QToolButton* SelectionBar::makeEnterButton(SelectionState* state, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("enterSelectionButton"));
    button->setToolTip(QStringLiteral("Toplu işlem için seç"));
    button->setIcon(
        MaterialIcons::icon(QStringLiteral("checklist"), AppTheme::current().scheme.onSurface));
    QObject::connect(button, &QToolButton::clicked, state, [state] { state->setActive(true); });
    // The button is the context object, so the connection ends with it and a state that lives
    // longer does not call a deleted button.
    QObject::connect(state, &SelectionState::changed, button,
                     [state, button] { button->setVisible(!state->isActive()); });
    return button;
}

// With three ids ticked the label reads "3 seçili" and deleting is on; with none it reads "0
// seçili" and deleting is off.
void SelectionBar::sync()
{
    setVisible(m_state->isActive());
    m_count->setText(QStringLiteral("%1 seçili").arg(m_state->count()));
    m_delete->setEnabled(m_state->count() > 0);
}
