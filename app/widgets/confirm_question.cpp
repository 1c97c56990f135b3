#include "widgets/confirm_question.h"

#include <QPointer>

#include "widgets/confirm_dialog.h"

bool confirmQuestion(QWidget* parent, const QString& title, const QString& text,
                     const QString& yesLabel, bool danger, const QString& name)
{
    const QPointer<QWidget> asker(parent);
    // On the heap: the page that owns it may go while the question waits.
    const QPointer<ConfirmDialog> dialog(
        new ConfirmDialog(title, text, QStringLiteral("Vazgeç"), yesLabel, danger, parent));
    if (!name.isEmpty()) {
        dialog->setObjectName(name);
    }
    const int answer = dialog->exec();
    delete dialog.data();
    return answer == QDialog::Accepted && asker;
}
