#pragma once

#include <QFrame>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;

// The floating message at the bottom of a window, with an optional action ("Geri Al"). One at a
// time per window: a new one replaces the old. A timed one closes after 4 seconds, a
// persistent one when the user closes it or its action runs.
class SnackBar : public QFrame {
    Q_OBJECT
public:
    enum class Duration { Timed, Persistent };
    static constexpr int kTimedMs = 4000;

    struct Action {
        QString label;
        std::function<void()> run;
    };

    // Shows a message in the window of `anchor`.
    static SnackBar* show(QWidget* anchor, const QString& text,
                          std::optional<Action> action = std::nullopt,
                          Duration duration = Duration::Timed);
    // The message shown in the window of `anchor`, or null.
    static SnackBar* current(QWidget* anchor);

    QString text() const;
    QPushButton* actionButton() const { return m_actionButton; }
    void dismiss();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    SnackBar(QWidget* host, const QString& text, std::optional<Action> action, Duration duration);
    void place();

    QLabel* m_label;
    QPushButton* m_actionButton = nullptr;
    std::function<void()> m_run;
    QTimer* m_timer = nullptr;
};
