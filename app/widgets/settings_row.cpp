/*
 * Lays out one settings row and keeps its colours in step with the theme, the enabled state and
 * the card look. Those three all lead to refreshLook(), which compares the colours it would use
 * with the ones last applied and restyles only on a difference. Mouse releases on the row become
 * clicked(), or work the switch where there is one, whose new position goes out as toggled().
 */
#include "widgets/settings_row.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/busy_spinner.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/text_column.h"

namespace {

// A child never hidden shows with its parent; showing it outright while the page is not shown
// would polish it and lay out its parent at once.
void showAsAsked(QWidget* widget, bool shown)
{
    // isHidden() is also true for a child that was never shown, so the explicit attribute is
    // needed to tell that someone hid it. When `shown` equals `hidden` the request differs from
    // the present state: a widget hidden outright is shown, and one never hidden is hidden.
    // Otherwise nothing is called.
    const bool hidden = widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    if (shown == hidden) {
        widget->setVisible(shown);
    }
}

}  // namespace

SettingsRow::SettingsRow(const QString& icon, const QString& title, const QString& subtitle,
                         Trailing trailing, QWidget* parent)
    : QFrame(parent), m_iconName(icon)
{
    const AppThemeData& theme = AppTheme::current();
    setCursor(Qt::PointingHandCursor);
    auto* layout = paddedRow(this, QMargins(16, 10, 16, 10), 16);

    m_icon = new QLabel(this);
    m_icon->setFixedSize(24, 24);
    layout->addWidget(m_icon, 0, Qt::AlignVCenter);

    QVBoxLayout* texts = addTextColumn(layout);
    m_title = wrappedLabel(title, this);
    m_title->setObjectName(QStringLiteral("rowTitle"));
    m_title->setFont(theme.font(15, 500));
    m_subtitle = wrappedLabel(subtitle, this);
    m_subtitle->setObjectName(QStringLiteral("rowSubtitle"));
    m_subtitle->setFont(theme.font(13));
    showAsAsked(m_subtitle, !subtitle.isEmpty());
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);

    m_spinner = new BusySpinner(18, this);
    // Hidden outright, or the spinner would appear together with the row.
    m_spinner->hide();
    layout->addWidget(m_spinner, 0, Qt::AlignVCenter);

    if (trailing == Trailing::Switch) {
        m_switch = new QCheckBox(this);
        m_switch->setObjectName(QStringLiteral("rowSwitch"));
        layout->addWidget(m_switch, 0, Qt::AlignVCenter);
        // The box's clicked signal comes from the user or click(), not from setChecked(), which is
        // why setChecked() on the row stays silent.
        connect(m_switch, &QCheckBox::clicked, this, &SettingsRow::toggled);
    } else if (trailing == Trailing::Chevron) {
        m_chevron = new QLabel(this);
        layout->addWidget(m_chevron, 0, Qt::AlignVCenter);
    }
    refreshLook();
}

QString SettingsRow::title() const
{
    return m_title->text();
}

QString SettingsRow::subtitle() const
{
    return m_subtitle->text();
}

void SettingsRow::setSubtitle(const QString& subtitle)
{
    m_subtitle->setText(subtitle);
    showAsAsked(m_subtitle, !subtitle.isEmpty());
}

void SettingsRow::setChecked(bool checked)
{
    if (m_switch) {
        m_switch->setChecked(checked);
    }
}

bool SettingsRow::isChecked() const
{
    return m_switch && m_switch->isChecked();
}

void SettingsRow::setShown(bool shown)
{
    showAsAsked(this, shown);
}

void SettingsRow::setSpinning(bool spinning)
{
    m_spinner->setVisible(spinning);
}

void SettingsRow::setCardLook(bool card)
{
    m_card = card;
    m_icon->setFixedSize(card ? QSize(40, 40) : QSize(24, 24));
    m_icon->setAlignment(Qt::AlignCenter);
    // The card flag is part of the compared look, so a change of it gets past the early return.
    refreshLook();
}

void SettingsRow::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    // The widget that took the press also gets the release, even outside its bounds; dragging off
    // the row before letting go cancels the click.
    if (event->button() != Qt::LeftButton || !isEnabled() || !rect().contains(event->pos())) {
        return;
    }
    // click() flips the box and emits its clicked signal, which goes on as toggled(); the return
    // keeps a switch row from emitting clicked() as well.
    if (m_switch) {
        // The row's whole width works the switch.
        m_switch->click();
        return;
    }
    emit clicked();
}

void SettingsRow::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    // A theme switch reaches the row as a palette or style change.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::StyleChange) {
        refreshLook();
    }
}

void SettingsRow::refreshLook()
{
    const AppThemeData& theme = AppTheme::current();
    const QColor text = isEnabled() ? theme.scheme.onSurface : theme.scheme.outline;
    const QColor muted = isEnabled() ? theme.scheme.onSurfaceVariant : theme.scheme.outline;
    // Every colour used below has to be in this value; one left out could change without the row
    // being restyled. The icon name is not needed, as it is set only in the constructor.
    const Look look{text.rgba(),
                    muted.rgba(),
                    theme.scheme.onPrimaryContainer.rgba(),
                    theme.scheme.primaryContainer.rgba(),
                    theme.cardBackground.rgba(),
                    m_card};
    // Every move to another parent comes as a style change too: new sheets on the same colours
    // would re-polish the labels for nothing.
    if (m_look == look) {
        return;
    }
    // Stored before any sheet is set: the row's own setStyleSheet() comes back here through
    // changeEvent(), and the nested call then finds an equal look and stops.
    m_look = look;
    if (m_card) {
        m_icon->setPixmap(MaterialIcons::pixmap(m_iconName, theme.scheme.onPrimaryContainer, 22));
        // The 20px radius is half of the 40 by 40 box from setCardLook(), which makes the badge a
        // circle.
        m_icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 20px;")
                                  .arg(theme.scheme.primaryContainer.name()));
        // The type selector keeps the background and radius on the row; bare properties would pass
        // down to its labels.
        const QString sheet = QStringLiteral("SettingsRow { background: %1; border-radius: 12px; }")
                                  .arg(theme.cardBackground.name());
        // Setting the row's own sheet comes back as a style change: only a new one is set.
        if (styleSheet() != sheet) {
            setStyleSheet(sheet);
        }
    } else {
        m_icon->setPixmap(MaterialIcons::pixmap(m_iconName, muted, 24));
    }
    if (m_chevron) {
        m_chevron->setPixmap(MaterialIcons::pixmap(QStringLiteral("chevron_right"), muted, 20));
    }
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(text.name()));
    m_subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(muted.name()));
}
