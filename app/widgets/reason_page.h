#pragma once

class QLabel;
class QString;
class QWidget;

// A page that stands where content could not be shown: the reason (named `reasonName`, its text
// set later) centred and wrapping in the middle, and `button` (a "Tekrar Dene") centred under it.
struct ReasonPage {
    QWidget* page;
    QLabel* reason;
};

ReasonPage reasonPage(QWidget* parent, const QString& reasonName, QWidget* button);
