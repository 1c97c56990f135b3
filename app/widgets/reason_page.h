#pragma once

#include <QString>

class QLabel;
class QWidget;

// A page that stands where content could not be shown: the reason (named `reasonName`, its text
// set later) centred and wrapping in the middle, and `button` (a "Tekrar Dene") centred under it.
struct ReasonPage {
    QWidget* page;
    QLabel* reason;
};

// What a page may show above the reason: `icon` in the error colour over `title`, the page's
// lines then 10 px apart. None when the title is empty.
struct ReasonHead {
    QString icon;
    QString title;
};

ReasonPage reasonPage(QWidget* parent, const QString& reasonName, QWidget* button,
                      const ReasonHead& head = {});
