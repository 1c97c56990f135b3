/*
 * Dims a whole window except for a framed hole and explains the marked spot in a bubble. The
 * constructor fixes the hole, builds the bubble, covers the window and shows itself at once, so
 * creating the object is enough. An event filter on the window keeps the cover and the bubble
 * fitted when the window is resized. The button and a press on the dim layer both end in
 * dismiss(), after which the overlay deletes itself.
 */
#include "screens/help/spotlight_overlay.h"

#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/variant_button.h"

// The hole is the target grown by 8 on each side: a 100 by 40 control at (50, 60) gives 116 by 56
// at (42, 52). m_bubble must stay declared before m_dismiss, which is created as its child.
SpotlightOverlay::SpotlightOverlay(const QRect& target, const QString& message, QWidget* window)
    : QWidget(window),
      m_hole(target.adjusted(-kHolePadding, -kHolePadding, kHolePadding, kHolePadding)),
      m_message(message),
      m_bubble(new QFrame(this)),
      m_dismiss(variantButton(QStringLiteral("spotlightDismiss"), QStringLiteral("text"), m_bubble,
                              QStringLiteral("Anladım")))
{
    setObjectName(QStringLiteral("spotlightOverlay"));
    setAttribute(Qt::WA_DeleteOnClose);
    const AppThemeData& theme = AppTheme::current();

    m_bubble->setObjectName(QStringLiteral("spotlightBubble"));
    // A tap on the card itself is not a tap on the dim layer.
    m_bubble->setAttribute(Qt::WA_NoMousePropagation);
    // The selector names the bubble so that the background and radius do not spread to the label
    // and button inside it.
    m_bubble->setStyleSheet(QStringLiteral("QFrame#spotlightBubble { background: %1; "
                                           "border-radius: 14px; }")
                                .arg(theme.scheme.surface.name()));
    auto* shadow = new QGraphicsDropShadowEffect(m_bubble);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 6);
    shadow->setColor(QColor(0, 0, 0, 60));
    m_bubble->setGraphicsEffect(shadow);

    QVBoxLayout* column = paddedColumn(m_bubble, {16, 14, 10, 6}, 4);
    auto* text = namedLabel(QStringLiteral("spotlightMessage"), theme.font(14), m_bubble);
    text->setTextFormat(Qt::RichText);
    // Rich text is needed for the line height; escaping keeps a "<" in the message from being read
    // as markup.
    text->setText(
        QStringLiteral("<div style=\"line-height: 140%;\">%1</div>").arg(message.toHtmlEscaped()));
    text->setWordWrap(true);
    column->addWidget(text);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    m_dismiss->setCursor(Qt::PointingHandCursor);
    actions->addWidget(m_dismiss);
    column->addLayout(actions);
    connect(m_dismiss, &QPushButton::clicked, this, &SpotlightOverlay::dismiss);

    window->installEventFilter(this);
    // place() computes from the overlay's own size, so the geometry has to be set first.
    setGeometry(window->rect());
    place();
    raise();
    show();
    m_dismiss->setFocus();
}

void SpotlightOverlay::dismiss()
{
    // Hidden before the signal, so that receivers find the window uncovered; deletion is deferred,
    // so the object is still valid while they run.
    hide();
    emit dismissed();
    deleteLater();
}

bool SpotlightOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        place();
    }
    // The event is only observed: the window still gets its own resize.
    return QWidget::eventFilter(watched, event);
}

void SpotlightOverlay::place()
{
    // A window 320 wide gives a bubble of 280, one 400 wide or more gives 360; below 40 the width
    // stops at 0 rather than going negative.
    const int width = std::min(kBubbleMaxWidth, std::max(0, this->width() - 2 * kSideMargin));
    const int height = m_bubble->hasHeightForWidth() ? m_bubble->heightForWidth(width)
                                                     : m_bubble->sizeHint().height();
    const int holeBottom = m_hole.y() + m_hole.height();
    // In a window 800 high, a hole ending at 600 puts the bubble below at 614, since 800 > 740. A
    // hole ending at 700 would need more than 840, so the bubble goes 14 above the hole.
    const int top = this->height() > holeBottom + kBubbleRoom ? holeBottom + kBubbleGap
                                                              : m_hole.y() - kBubbleGap - height;
    m_bubble->setGeometry((this->width() - width) / 2, top, width, height);
}

void SpotlightOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath scrim;
    // Under the odd-even rule the area inside both shapes counts twice and stays unpainted, which
    // cuts the hole.
    scrim.setFillRule(Qt::OddEvenFill);
    scrim.addRect(QRectF(rect()));
    scrim.addRoundedRect(QRectF(m_hole), kCornerRadius, kCornerRadius);
    painter.fillPath(scrim, QColor(0, 0, 0, 153));
    painter.setPen(QPen(AppTheme::current().scheme.primary, kFrameWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(m_hole), kCornerRadius, kCornerRadius);
}

void SpotlightOverlay::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    dismiss();
}
