#include "screens/persons/worker_records_page.h"

#include <QFrame>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "operations/data_changes.h"
#include "screens/satis/swipe_to_delete.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "widgets/empty_state.h"
#include "widgets/loading_stack.h"
#include "widgets/record_card_delegate.h"
#include "widgets/record_list_view.h"
#include "widgets/still_shown.h"
#include "widgets/tile_painter.h"

WorkerRecordsPage::WorkerRecordsPage(Employee person, Setup setup, QWidget* parent)
    : ShellPage(person.fullName, parent),
      m_person(std::move(person)),
      m_setup(std::move(setup)),
      m_badge(TilePainter::leadBadge(m_setup.icon, m_setup.badgeColor))
{
    setObjectName(m_setup.name + QStringLiteral("Screen"));

    m_body = new LoadingStack(this);
    body()->addWidget(m_body, 1);
    m_content = new QWidget(m_body);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(8);

    m_header = new QFrame(m_content);
    m_header->setObjectName(m_setup.name + QStringLiteral("Header"));
    m_headerColumn = new QVBoxLayout(m_header);
    m_headerColumn->setContentsMargins(20, 16, 20, 16);
    m_headerColumn->setSpacing(6);
    column->addWidget(m_header);

    m_results = new QStackedWidget(m_content);
    auto* list = new RecordListView(m_results);
    m_list = list;
    m_list->setObjectName(m_setup.listName);
    auto* delegate = new RecordCardDelegate(m_list);
    m_swipe = new SwipeToDelete(m_list);
    delegate->setSwipeOffset([this](const QModelIndex& index) { return m_swipe->offsetOf(index); });
    m_list->setItemDelegate(delegate);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_swipe, &SwipeToDelete::swiped, this,
            [this](const QModelIndex& index) { deleteAt(index); });
    // Besides the swipe: Delete on a card, or "Sil" in its menu.
    list->addDeleteAction(m_setup.name + QStringLiteral("DeleteAction"),
                          [this](const QModelIndex& index) { deleteAt(index); });
    m_results->addWidget(m_list);
    m_empty =
        new EmptyState(m_setup.icon, m_setup.emptyTitle, m_setup.emptyText, nullptr, m_results);
    m_empty->setObjectName(m_setup.emptyName);
    m_results->addWidget(m_empty);
    column->addWidget(m_results, 1);
    m_body->addWidget(m_content);
}

void WorkerRecordsPage::attach(QAbstractItemModel* model)
{
    m_add = new QPushButton(MaterialIcons::icon(QStringLiteral("add"), Qt::white, 18),
                            m_setup.addText, m_header);
    m_add->setObjectName(m_setup.name + QStringLiteral("AddButton"));
    m_add->setMinimumHeight(44);
    connect(m_add, &QPushButton::clicked, this, [this] { showAddDialog(); });
    m_headerColumn->addWidget(m_add);

    m_model = model;
    m_list->setModel(m_model);
    connect(m_model, &QAbstractItemModel::modelReset, this, &WorkerRecordsPage::refresh);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &WorkerRecordsPage::refresh);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &WorkerRecordsPage::refresh);
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                for (const QString& table : m_setup.tables) {
                    if (tables.contains(table)) {
                        requestLoad();
                        return;
                    }
                }
            });
    refresh();
    requestLoad();
}

void WorkerRecordsPage::requestLoad()
{
    m_loadCall.request();
}

QCoro::Task<> WorkerRecordsPage::load()
{
    const QPointer<QWidget> self(this);
    Store store;
    std::exception_ptr failure;
    try {
        store = co_await readRecords();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isStillShown(self)) {
        co_return;
    }
    m_loading = false;
    if (failure) {
        m_body->setFailure(friendlyError(failure), QStringLiteral("error_outline"),
                           m_setup.failureName, m_setup.failureTitle);
    } else {
        m_body->clearFailure();
        store();
    }
    refresh();
    emit loaded();
}

void WorkerRecordsPage::refresh()
{
    m_body->showState(m_loading, m_content);
    if (m_loading || m_body->hasFailed()) {
        return;
    }
    fillHeader();
    const QColor tone = headerColor();
    QColor tint = tone;
    tint.setAlphaF(0.12);
    m_header->setStyleSheet(QStringLiteral("#%1Header { background: %2; border-radius: 16px; }"
                                           "#%1Header QLabel { color: %3; }"
                                           "#%1AddButton { background: %3; color: white; "
                                           "border-radius: 10px; }")
                                .arg(m_setup.name, tint.name(QColor::HexArgb), tone.name()));
    m_results->setCurrentWidget(m_model->rowCount() > 0 ? static_cast<QWidget*>(m_list) : m_empty);
}
