/*
 * Words the deletion question for one template and joins its answer with a check on the page.
 */
#include "widgets/confirm_template_deletion.h"

#include <QPointer>
#include <QString>

#include "widgets/confirm_question.h"
#include "widgets/still_shown.h"

bool confirmTemplateDeletion(QWidget* page, const QString& name)
{
    // Turns null if the page is destroyed while the question waits; && checks it only after a yes.
    const QPointer<QWidget> self(page);
    return confirmQuestion(page, QStringLiteral("Şablonu Sil"),
                           QLatin1Char('"') + name +
                               QStringLiteral("\" şablonunu silmek istediğinize emin misiniz?"),
                           QStringLiteral("Sil")) &&
           isStillShown(self);
}
