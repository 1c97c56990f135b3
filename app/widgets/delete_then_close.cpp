/*
 * Asks, removes and closes in that order, and stops early when the answer is no, the page has gone
 * or the removal fails.
 */
#include "widgets/delete_then_close.h"

#include <QPointer>
#include <QWidget>

#include "widgets/confirm_question.h"
#include "widgets/page_stack.h"
#include "widgets/still_shown.h"
#include "widgets/write_feedback.h"

QCoro::Task<> deleteThenClose(QWidget* page, const QString& question, const QString& detail,
                              std::function<QCoro::Task<>()> removal)
{
    // The question can outlast the page; this pointer then turns null, so no removal is started.
    const QPointer<QWidget> self(page);
    if (!confirmQuestion(page, question, detail, QStringLiteral("Sil")) || !isStillShown(self)) {
        co_return;
    }
    const bool deleted = co_await awaitDone(self, removal());
    if (!deleted) {
        co_return;
    }
    if (!PageStack::closeOwn(page)) {
        page->close();
    }
}
