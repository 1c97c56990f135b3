/*
 * Lays a card over a dark veil that covers the owner window. On a translucent window the veil
 * alone is painted; otherwise paintEvent first draws a grabbed picture of the owner, which
 * eventFilter marks stale whenever the owner is asked to update. The card is placed by cardRect on
 * each show and resize, and a press outside it rejects the dialog.
 */
#include "widgets/barrier_dialog.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "theme/cut_corner_card.h"
#include "widgets/window_composition.h"

BarrierDialog::BarrierDialog(QWidget* context)
    : QDialog(context ? context->window() : nullptr), m_card(new CutCornerCard(this))
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_translucent = WindowComposition::makeTranslucent(this);
    setModal(true);
    // The theme gives dialogs the page colour; here only the veil may show.
    setStyleSheet(QStringLiteral("QDialog { background: transparent; }"));
    if (QWidget* owner = parentWidget()) {
        resize(owner->size());
        if (!m_translucent) {
            owner->installEventFilter(this);
        }
    }
}

QRect BarrierDialog::fittedSheetRect(const QSize& area) const
{
    const int width = std::min(720, area.width());
    // The card's own margins count too, so ask the card rather than its layout.
    const int wanted =
        m_card->hasHeightForWidth() ? m_card->heightForWidth(width) : m_card->sizeHint().height();
    // In an area of 1000 by 600, a card wanting 700 gets 540, so it sits at x 140, y 60 and
    // touches the bottom edge.
    const int height = std::min(wanted, int(area.height() * 0.9));
    return {(area.width() - width) / 2, area.height() - height, width, height};
}

void BarrierDialog::showEvent(QShowEvent* event)
{
    if (QWidget* owner = parentWidget()) {
        setGeometry(owner->geometry());
    }
    m_card->setGeometry(cardRect(size()));
    QDialog::showEvent(event);
}

void BarrierDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    m_card->setGeometry(cardRect(size()));
}

void BarrierDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_translucent && parentWidget()) {
        // Grabbing renders the whole owner, so the picture is reused until it is stale.
        if (m_behindStale) {
            m_behind = parentWidget()->grab();
            m_behindStale = false;
        }
        painter.drawPixmap(0, 0, m_behind);
    }
    painter.fillRect(rect(), QColor(0, 0, 0, 89));
}

bool BarrierDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The window beneath changed: what this one shows of it follows.
    if (watched == parentWidget() && event->type() == QEvent::UpdateRequest) {
        m_behindStale = true;
        update();
    }
    return QDialog::eventFilter(watched, event);
}

void BarrierDialog::mousePressEvent(QMouseEvent* event)
{
    // The card is a direct child, so its geometry and the event's position share the dialog's
    // coordinates.
    if (!m_card->geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}
