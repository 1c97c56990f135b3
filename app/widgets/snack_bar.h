#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class QTimer;

// The floating message at the bottom of a window, with an optional action ("Geri Al"). One at a
// time per window: a new one replaces the old. A timed one closes after 4 seconds, a
// persistent one when the user closes it or its action runs. The action's button closes the
// bar and emits actionTriggered.
class SnackBar : public QFrame {
    Q_OBJECT
public:
    enum class Duration { Timed, Persistent };
    static constexpr int kTimedMs = 4000;

    // Shows a message in the window of `anchor`, with an action button when `actionLabel` is
    // not empty. The message of a page not yet placed shows once the page is.
    static SnackBar* show(QWidget* anchor, const QString& text, const QString& actionLabel = {},
                          Duration duration = Duration::Timed);
    // The message shown in the window of `anchor`, or null.
    static SnackBar* current(QWidget* anchor);

    QString text() const;
    QPushButton* actionButton() const { return m_actionButton; }
    void dismiss();

signals:
    void actionTriggered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    SnackBar(QWidget* host, const QString& text, const QString& actionLabel, Duration duration);
    void place();
    // Shows the bar in `host`, in place of the one shown there before.
    void settleIn(QWidget* host);

    QLabel* m_label;
    QPushButton* m_actionButton = nullptr;
    QTimer* m_timer = nullptr;
};
