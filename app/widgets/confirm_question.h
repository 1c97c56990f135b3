#pragma once

#include <QString>

class QWidget;

// Asks a yes-or-no question with "Vazgeç" as no and a filled yes button, and waits. Answers
// true only for yes while `parent` is still there; a page closed during the question gets no.
// A `danger` question has a red yes button, for what cannot be undone. A `name` names the
// question's window for a test to find.
bool confirmQuestion(QWidget* parent, const QString& title, const QString& text,
                     const QString& yesLabel, bool danger = false, const QString& name = {});
