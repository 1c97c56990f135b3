#pragma once

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

// The top bar of a page pushed on a page stack: a back arrow that closes the page, and the
// page's title.
class PageTitleBar : public QWidget {
    Q_OBJECT
public:
    PageTitleBar(const QString& title, QWidget* page);

    // Lays `page` out as a column without margins under its title bar; the page adds its body.
    static QVBoxLayout* column(const QString& title, QWidget* page);

    QString title() const;
    void setTitle(const QString& title);
    // The back arrow does `back` instead of closing the page.
    void onBack(std::function<void()> back);
    // Puts `widget` at the bar's end, after the title.
    void addEnd(QWidget* widget);

private:
    QHBoxLayout* m_row;
    QToolButton* m_back;
    QLabel* m_title;
};
