#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>

#include <QCoroTask>

#include "models/employee.h"
#include "operations/deferred_write.h"
#include "widgets/list_screen_frame.h"
#include "widgets/record_table_model.h"
#include "widgets/shell_page.h"
#include "widgets/still_shown.h"
#include "widgets/write_feedback.h"
#include "widgets/write_from_dialog.h"

class QDialog;
class QFrame;
class QVBoxLayout;

// One worker's records of an area (leaves, reviews): a tinted header that the kind fills, its
// add button, the records as cards with a swipe, Delete or "Sil" that deletes one, an empty
// state and the failure page. The records are read on opening and again whenever one of the
// area's tables changes.
class WorkerRecordsPage : public ShellPage {
    Q_OBJECT
public:
    const Employee& person() const { return m_person; }
    bool isLoading() const;
    // The tone of the header for the records shown.
    virtual QColor headerColor() const = 0;

    QCoro::Task<> load();
    // The add button's dialog, then the write.
    virtual QCoro::Task<> showAddDialog() = 0;

signals:
    void loaded();

protected:
    struct Setup {
        // Names the page's parts: "<name>Screen", "<name>Header", "<name>AddButton",
        // "<name>DeleteAction".
        QString name;
        QString listName;
        QString addText;
        // The empty state's icon, and the records' round badge with `badgeColor`.
        QString icon;
        QColor badgeColor;
        QString emptyTitle;
        QString emptyText;
        QString emptyName;
        QString failureName;
        QString failureTitle;
        // A change of any of these reads the records again.
        QStringList tables;
    };
    // What a read hands back: it stores the records into the model, once the page is known to
    // be still there.
    using Store = std::function<void()>;

    WorkerRecordsPage(Employee person, Setup setup, QWidget* parent);
    // The header's column; the kind adds its lines before attach().
    QVBoxLayout* headerColumn() const { return m_headerColumn; }
    // The end of the kind's constructor: the add button closes the header, the cards show
    // `model`, and the first read is asked for.
    void attach(RecordTableModelBase* model);
    const QPixmap& badge() const { return m_badge; }
    ListScreenFrame* frame() const { return m_frame; }

    virtual QCoro::Task<Store> readRecords() = 0;
    // Writes the header's lines for the records shown.
    virtual void fillHeader() = 0;
    // How the frame takes a record out and deletes it once the grace period is over.
    virtual void deletesOn(ListScreenFrame* frame) = 0;

private:
    void refresh();

    Employee m_person;
    Setup m_setup;
    QPixmap m_badge;
    ListScreenFrame* m_frame = nullptr;
    QFrame* m_header;
    QVBoxLayout* m_headerColumn;
};

// The records of a kind as cards of type T: the badge and a title over one line, the add
// dialog's record stored through the area's operation, and deletion with "Geri Al".
template <typename T>
class WorkerRecordsOf : public WorkerRecordsPage {
public:
    RecordTableModel<T>* model() const { return m_model; }

    // A record that cannot be stored says why and shows the dialog again as typed.
    QCoro::Task<> showAddDialog() override;
    // Stores the record; a failure shows its sentence. The records are read again after.
    QCoro::Task<> addRecord(T record);
    // Takes one record out with "Geri Al"; it is deleted for good after the grace period.
    void swipeDelete(qint64 id);

protected:
    struct Cards {
        QString titleHeader;
        std::function<QString(const T&)> title;
        QString lineHeader;
        std::function<QString(const T&)> line;
        std::function<QCoro::Task<T>(T)> add;
        // Whether an add's failure came after the record was stored: it is said and the
        // record shows, rather than the dialog again inviting a second copy.
        std::function<bool(const std::exception_ptr&)> storedDespite;
        std::function<QCoro::Task<>(const T&)> remove;
        // Keys of the pending deletions start with it.
        QString keyPrefix;
        QString removed;
        QString removeFailed;
    };

    // The add dialog, made with the page as its parent, and the record it holds.
    struct NewRecord {
        QDialog* dialog;
        std::function<std::optional<T>()> typed;
    };

    WorkerRecordsOf(Employee person, Setup setup, Cards cards, QWidget* parent);
    virtual NewRecord askNew() = 0;
    void deletesOn(ListScreenFrame* frame) override;

private:
    // Cards::add; a failure after which the record is stored anyway is said here and yields it.
    QCoro::Task<T> store(T record);

    Cards m_cards;
    RecordTableModel<T>* m_model;
};

template <typename T>
WorkerRecordsOf<T>::WorkerRecordsOf(Employee person, Setup setup, Cards cards, QWidget* parent)
    : WorkerRecordsPage(std::move(person), std::move(setup), parent), m_cards(std::move(cards))
{
    m_model = new RecordTableModel<T>({{m_cards.titleHeader,
                                        m_cards.title,
                                        {},
                                        Qt::AlignLeft | Qt::AlignVCenter,
                                        [this](const T&) { return QVariant(badge()); }},
                                       {m_cards.lineHeader, m_cards.line},
                                       {QString(), [](const T&) { return QString(); }}},
                                      this);
}

template <typename T>
QCoro::Task<> WorkerRecordsOf<T>::showAddDialog()
{
    NewRecord asked = askNew();
    const std::optional<T> added = co_await writeFromDialog<T, T>(
        this, asked.dialog, std::move(asked.typed), std::bind_front(&WorkerRecordsOf::store, this));
    if (added) {
        co_await load();
    }
}

template <typename T>
QCoro::Task<> WorkerRecordsOf<T>::addRecord(T record)
{
    const std::optional<T> added = co_await awaitStored(this, store(std::move(record)));
    if (added) {
        co_await load();
    }
}

template <typename T>
QCoro::Task<T> WorkerRecordsOf<T>::store(T record)
{
    const QPointer<QWidget> self(this);
    const std::function<bool(const std::exception_ptr&)> storedDespite = m_cards.storedDespite;
    std::exception_ptr failure;
    try {
        co_return co_await m_cards.add(record);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!storedDespite || !storedDespite(failure)) {
        std::rethrow_exception(failure);
    }
    try {
        std::rethrow_exception(failure);
    } catch (...) {
        showCaughtFailure(self);
    }
    co_return record;
}

template <typename T>
void WorkerRecordsOf<T>::deletesOn(ListScreenFrame* frame)
{
    const std::function<QCoro::Task<>(const T&)> remove = m_cards.remove;
    const QString failed = m_cards.removeFailed;
    frame->deletesWith<T>(
        m_cards.keyPrefix,
        [remove, failed](const T& record) { DeferredWrite::run(remove(record), failed); },
        m_cards.removed, QString());
}

template <typename T>
void WorkerRecordsOf<T>::swipeDelete(qint64 id)
{
    frame()->deleteOne(id);
}
