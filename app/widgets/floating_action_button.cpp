/*
 * Paints the whole button itself and, on request, keeps it in its parent's lower right corner. The
 * padding constants fix the width in setLabel and the places of icon, text and spinner, so these
 * have to change together. After followCorner the parent's resizes arrive in eventFilter, which
 * moves the button again.
 */
#include "widgets/floating_action_button.h"

#include <QEvent>
#include <QPainter>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/busy_spinner.h"

namespace {

constexpr int kIconSize = 24;
constexpr int kLeftPadding = 16;
constexpr int kIconGap = 12;
constexpr int kRightPadding = 20;
// Smaller than the icon and centred on it by showSaving: 16 + (24 - 18) / 2 = 19 pixels from the
// left.
constexpr int kSavingSpinner = 18;

}  // namespace

FloatingActionButton::FloatingActionButton(const QString& iconName, const QString& text,
                                           QWidget* parent)
    : QPushButton(parent), m_iconName(iconName)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFont(AppTheme::current().font(14, 600));
    setLabel(text);
}

void FloatingActionButton::setLabel(const QString& text)
{
    setText(text);
    // The parts around the text take 16 + 24 + 12 + 20 = 72 pixels, so a text 100 wide gives a
    // button 172 wide.
    setFixedSize(
        fontMetrics().horizontalAdvance(text) + kLeftPadding + kIconSize + kIconGap + kRightPadding,
        kHeight);
}

void FloatingActionButton::followCorner(int right, int bottom)
{
    m_corner = QMargins(0, 0, right, bottom);
    m_follows = true;
    // A parent is required: its resizes are watched here and its size is read by placeInCorner.
    parentWidget()->installEventFilter(this);
    placeInCorner();
}

void FloatingActionButton::placeInCorner()
{
    const QWidget* page = parentWidget();
    move(page->width() - width() - m_corner.right(), page->height() - height() - m_corner.bottom());
    raise();
}

void FloatingActionButton::showSaving(bool saving, const QString& savingText)
{
    // A second call with true would otherwise store the saving text as the idle label.
    if (saving == m_saving) {
        return;
    }
    if (saving) {
        m_idleText = text();
    }
    if (!m_savingSpinner) {
        m_savingSpinner = new BusySpinner(kSavingSpinner, this);
    }
    m_saving = saving;
    setLabel(saving ? savingText : m_idleText);
    setEnabled(!saving);
    m_savingSpinner->setVisible(saving);
    // Over the icon, where paintEvent draws it.
    m_savingSpinner->move(kLeftPadding + (kIconSize - kSavingSpinner) / 2,
                          (height() - kSavingSpinner) / 2);
    // The new label changed the width, so the left edge has to move for the right margin to hold.
    if (m_follows) {
        placeInCorner();
    }
}

bool FloatingActionButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        placeInCorner();
    }
    return QPushButton::eventFilter(watched, event);
}

void FloatingActionButton::setColors(const QColor& fill, const QColor& ink)
{
    m_fill = fill;
    m_ink = ink;
    update();
}

void FloatingActionButton::paintEvent(QPaintEvent*)
{
    const AppThemeData& theme = AppTheme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // An invalid colour, the default until setColors is called, stands for the theme's.
    QColor fill = m_fill.isValid() ? m_fill : theme.scheme.primaryContainer;
    if (!isEnabled()) {
        fill = withAlpha(fill, 0.5);
    } else if (isDown() || underMouse()) {
        fill = fill.darker(108);
    }
    painter.fillPath(theme.fabBorder.outerPath(QRectF(rect())), fill);
    const QColor ink = m_ink.isValid() ? m_ink : theme.scheme.onPrimaryContainer;
    painter.drawPixmap(kLeftPadding, (height() - kIconSize) / 2,
                       MaterialIcons::pixmap(m_iconName, ink, kIconSize));
    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(rect().adjusted(kLeftPadding + kIconSize + kIconGap, 0, -kRightPadding, 0),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}
