#pragma once

#include <QWidget>

class QLabel;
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

private:
    QLabel* m_title;
};
