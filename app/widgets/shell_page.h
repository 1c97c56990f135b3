#pragma once

#include <QColor>
#include <QWidget>

class QToolButton;
class QVBoxLayout;

// A page of the shell's destinations: a title bar (with a back arrow when the page stack
// under it can go back) over a body that subclasses fill.
class ShellPage : public QWidget {
    Q_OBJECT
public:
    explicit ShellPage(const QString& title, QWidget* parent = nullptr);

    QString title() const { return m_title; }

protected:
    QVBoxLayout* body() const { return m_body; }
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The back arrow in the theme's text colour, drawn again when the theme changes.
    void paintBackArrow();

    QString m_title;
    QToolButton* m_back;
    QRgb m_backColor = 0;
    QVBoxLayout* m_body;
};
