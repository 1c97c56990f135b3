#pragma once

#include <QFrame>

// A row of a list that reacts to a tap as a whole and grows with what it holds, unlike a
// button whose height the style fixes.
class TapRow : public QFrame {
    Q_OBJECT
public:
    explicit TapRow(QWidget* parent = nullptr);

    // Without a tap action the row shows the plain cursor and reports nothing.
    void setTappable(bool tappable);
    // `child` (a label, an icon) lets the presses over it through to the row; handed back.
    template <typename W>
    static W* passive(W* child)
    {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
        return child;
    }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_tappable = true;
};
