#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include <QCoroTask>

#include "utils/friendly_error.h"
#include "widgets/list_read.h"
#include "widgets/record_table_model.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"

class EmptyState;
class LoadingStack;
class QAbstractItemModel;
class QLabel;
class QModelIndex;
class QToolButton;
class QVBoxLayout;
class RecordListView;

// A page of one record's lines (a quote's, a purchase invoice's): the title bar with an optional
// subtitle strip, the spinner until the lines are read, then the lines or the failure's page,
// Ctrl+N for a new line, the first read once the page is in place, and a line's dialog: the
// answered line written, a failed write saying why, the lines read again after a stored one.
//
//   MyLines::MyLines(...) : LineListPage({.name = ..., .title = ..., .failureName = ...}, parent)
//   { ... the content, body()->addWidget(content) ... }
//   QCoro::Task<> MyLines::load()
//   {
//       co_await read<QList<Line>>(Operations::lines(id), [this](QList<Line> l) { ... });
//   }
class LineListPage : public QWidget {
    Q_OBJECT
public:
    ~LineListPage() override;

    // True until the first read ends, and while a read shows the spinner again.
    bool isLoading() const;
    bool hasFailed() const;
    // How many reads have ended, the first included.
    int loadsDone() const { return m_loadsDone; }

    // Reads the lines (again).
    virtual QCoro::Task<> load() = 0;

protected:
    struct Options {
        // The page's objectName.
        QString name;
        QString title;
        // The strip under the title bar; none when empty.
        QString subtitle;
        // The failure's page: its name and title.
        QString failureName;
        QString failureTitle = QStringLiteral("Erişilemedi");
        // What a failure after the first read does.
        ListRead::Later later = ListRead::Later::failurePage;
        // Before friendlyError's sentence in such a failure's snack.
        QString snackLead;
        // Every read shows the spinner, not only the first.
        bool spinnerOnEachRead = false;
        // A failed write opens the dialog again with what was typed.
        bool askAgainAfterFailure = false;
        // Ctrl+N opens a new line's dialog.
        bool addKey = true;
    };

    LineListPage(Options options, QWidget* parent);

    LoadingStack* body() const { return m_body; }
    // The spinner while loading, else the failure, else `content`.
    void showState(QWidget* content);
    // Ctrl+N: a new line's dialog; never called without `addKey`.
    virtual void addLine() {}
    // The card of the lines' total over them in `column`: `label` on the left, the sum (a label
    // named `totalName`, returned) on the right, on the primary container's ground.
    QLabel* addTotalCard(QVBoxLayout* column, const QString& cardName, const QString& label,
                         const QString& totalName);
    // The round add button under the lines in `column`, named `name`: a new line's dialog.
    QToolButton* addRoundAdd(QVBoxLayout* column, const QString& name, const QString& tip,
                             Qt::Alignment alignment);

    // The lines as cards (RecordCardDelegate) under the card of their total, with the round add
    // button under them, or the empty state with its first button while there are none.
    struct Cards {
        QString listName;
        // Delete on a card, or "Sil" in its menu.
        QString deleteActionName;
        QString totalCardName;
        QString totalLabel;
        QString totalName;
        // The sum the total card shows.
        std::function<QString()> total;
        QString emptyIcon;
        QString emptyTitle;
        QString emptyText;
        QString emptyName;
        // The words of the first button and the tip of the round one; both add a line.
        QString addText;
        QString firstName;
        QString addName;
        Qt::Alignment addAlignment = Qt::AlignRight;
    };
    // Builds the cards of `model` in the body: a click on a card is `open(index)`, its deletion
    // `remove(index)`. After each read and each row put in or taken out, the total and the
    // cards or the empty state show.
    RecordListView* addCards(QAbstractItemModel* model, Cards cards,
                             std::function<void(const QModelIndex&)> open,
                             std::function<void(const QModelIndex&)> remove);
    // The same for a model of records: a click opens the card's record, a deletion removes the
    // record of that id.
    template <typename T>
    RecordListView* addCards(RecordTableModel<T>* model, Cards cards,
                             std::type_identity_t<std::function<void(const T&)>> open,
                             std::function<void(qint64)> remove);

    // Awaits `fetch`; if the page is still shown then, a failure is shown as the options say or
    // the value goes to `fill`. Yields whether the page took the result.
    template <typename T>
    QCoro::Task<bool> read(QCoro::Task<T> fetch, std::type_identity_t<std::function<void(T)>> fill);

    // Asks for a line through `ask` (the dialog, opened on `shown`: first `existing`, none for a
    // new line; none back when dismissed), then writes what `complete` makes of the answer with
    // `save`. A stored line reads the lines again; a failed write says why and, where the
    // options ask, opens the dialog again on the input.
    template <typename Line>
    QCoro::Task<> editLine(
        std::optional<Line> existing,
        std::type_identity_t<std::function<std::optional<Line>(const std::optional<Line>& shown)>>
            ask,
        std::type_identity_t<std::function<Line(Line)>> complete,
        std::type_identity_t<std::function<QCoro::Task<Line>(Line)>> save);

private:
    void beginRead();
    void endRead();
    // The total, and the cards or the empty state; nothing while the spinner shows.
    void showCards();

    Options m_options;
    Cards m_cards;
    QAbstractItemModel* m_cardsModel = nullptr;
    EmptyState* m_cardsEmpty = nullptr;
    QWidget* m_cardsContent = nullptr;
    QLabel* m_cardsTotal = nullptr;
    LoadingStack* m_body;
    ListRead* m_read;
    bool m_reading = false;
    int m_loadsDone = 0;
};

template <typename T>
RecordListView* LineListPage::addCards(RecordTableModel<T>* model, Cards cards,
                                       std::type_identity_t<std::function<void(const T&)>> open,
                                       std::function<void(qint64)> remove)
{
    return addCards(
        static_cast<QAbstractItemModel*>(model), std::move(cards),
        [model, open](const QModelIndex& index) {
            if (const T* record = model->recordAt(index)) {
                open(*record);
            }
        },
        [model, remove](const QModelIndex& index) {
            if (const T* record = model->recordAt(index)) {
                remove(record->id.value_or(0));
            }
        });
}

template <typename T>
QCoro::Task<bool> LineListPage::read(QCoro::Task<T> fetch,
                                     std::type_identity_t<std::function<void(T)>> fill)
{
    beginRead();
    // A named pointer, not a temporary inside the awaited call.
    const QPointer<QWidget> self(this);
    const bool shown = co_await m_read->run<T>(self, std::move(fetch), std::move(fill));
    if (shown) {
        endRead();
    }
    co_return shown;
}

template <typename Line>
QCoro::Task<> LineListPage::editLine(
    std::optional<Line> existing,
    std::type_identity_t<std::function<std::optional<Line>(const std::optional<Line>& shown)>> ask,
    std::type_identity_t<std::function<Line(Line)>> complete,
    std::type_identity_t<std::function<QCoro::Task<Line>(Line)>> save)
{
    const QPointer<QWidget> self(this);
    std::optional<Line> shown = std::move(existing);
    while (true) {
        const std::optional<Line> answer = ask(shown);
        if (!answer || !isStillShown(self)) {
            co_return;
        }
        shown = answer;
        std::exception_ptr failure;
        try {
            co_await save(complete(*answer));
        } catch (...) {
            failure = std::current_exception();
        }
        if (!isStillShown(self)) {
            co_return;
        }
        if (!failure) {
            break;
        }
        // The list stays as the database has it; the reason shows, not hidden by a reread.
        SnackBar::show(this, friendlyError(failure));
        if (!m_options.askAgainAfterFailure) {
            co_return;
        }
    }
    load();
}
