#pragma once

#include <QMargins>
#include <QString>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace ScrollPage {

// A frameless scroll area whose page follows its width, laid out as a column.
struct Column {
    QScrollArea* scroll;
    QWidget* page;
    QVBoxLayout* layout;
};
Column column(QWidget* parent, const QMargins& margins, int spacing);

// A dialog's form that scrolls on a screen too short for it instead of squeezing its fields:
// `form` (no margins of its own) in a scroll area that asks for the whole form's height, above
// the rest of the dialog's column `outer` (its buttons, always in sight).
struct DialogForm {
    QVBoxLayout* outer;
    QScrollArea* scroll;
    QVBoxLayout* form;
};
DialogForm dialogForm(QWidget* dialog);

// The same frameless scroll area, named `name`, for a page set into it later.
QScrollArea* area(QWidget* parent, const QString& name);

// Shows `page` in `scroll` in place of the page it showed. The old page goes once the click that
// may have redrawn it is over: a button of it may still be delivering that click, and a dialog
// the click opened runs a loop of its own, in which a plain deferred deletion would come first.
void replace(QScrollArea* scroll, QWidget* page);

}  // namespace ScrollPage
