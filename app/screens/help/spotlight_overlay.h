#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

class QFrame;
class QPushButton;

// The spotlight over a whole window: black at 60 % everywhere but a framed hole round the
// marked control, and a bubble with the message and "Anladım" above or below the hole. A tap
// anywhere outside the bubble, the hole included, closes it, so the control is not pressed.
// The hole is measured once and does not follow later scrolling or resizing.
class SpotlightOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHolePadding = 8;
    static constexpr qreal kCornerRadius = 10;
    static constexpr qreal kFrameWidth = 2.5;
    static constexpr int kBubbleGap = 14;
    // Room the bubble wants below the hole before it goes above instead.
    static constexpr int kBubbleRoom = 140;
    static constexpr int kSideMargin = 20;
    static constexpr int kBubbleMaxWidth = 360;

    // `target` is the control's rectangle in the coordinates of `window`.
    SpotlightOverlay(const QRect& target, const QString& message, QWidget* window);

    QRect hole() const { return m_hole; }
    QString message() const { return m_message; }
    QFrame* bubble() const { return m_bubble; }
    QPushButton* dismissButton() const { return m_dismiss; }

    void dismiss();

signals:
    void dismissed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void place();

    QRect m_hole;
    QString m_message;
    QFrame* m_bubble;
    QPushButton* m_dismiss;
};
