#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>

#include <QCoroTask>

#include "models/employee.h"
#include "screens/shell/shell_page.h"
#include "widgets/queued_call.h"

class LoadingStack;
class QAbstractItemModel;
class QFrame;
class QListView;
class QModelIndex;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class SwipeToDelete;

// One worker's records of an area (leaves, reviews): a tinted header that the kind fills, its
// add button, the records as cards with a swipe, Delete or "Sil" that deletes one, an empty
// state and the failure page. The records are read on opening and again whenever one of the
// area's tables changes.
class WorkerRecordsPage : public ShellPage {
    Q_OBJECT
public:
    const Employee& person() const { return m_person; }
    bool isLoading() const { return m_loading; }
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
    void attach(QAbstractItemModel* model);
    const QPixmap& badge() const { return m_badge; }
    void requestLoad();

    virtual QCoro::Task<Store> readRecords() = 0;
    // Writes the header's lines for the records shown.
    virtual void fillHeader() = 0;
    virtual void deleteAt(const QModelIndex& index) = 0;

private:
    void refresh();

    Employee m_person;
    Setup m_setup;
    QPixmap m_badge;
    LoadingStack* m_body;
    QWidget* m_content;
    QFrame* m_header;
    QVBoxLayout* m_headerColumn;
    QPushButton* m_add = nullptr;
    QStackedWidget* m_results;
    QListView* m_list;
    QWidget* m_empty;
    SwipeToDelete* m_swipe;
    QAbstractItemModel* m_model = nullptr;
    bool m_loading = true;
    QueuedCall m_loadCall{this, [this] { load(); }};
};
