/*
 * Builds the shared page for one worker's records and runs its cycle of reading and repainting.
 * The constructor lays out header, list and empty state; attach() connects the derived class's
 * model and asks for the first read. load() awaits readRecords() and runs the store it hands back,
 * which fills the model, and refresh() then rewrites the header and chooses between list and empty
 * state. Later table changes enter the same cycle through requestLoad(). refresh() reads m_model
 * once the body is ready, so attach() has to come first.
 */
#include "screens/persons/worker_records_page.h"

#include <QFrame>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include "operations/data_changes.h"
#include "screens/satis/swipe_to_delete.h"
#include "theme/material_icons.h"
#include "widgets/empty_state.h"
#include "widgets/list_page_body.h"
#include "widgets/record_card_delegate.h"
#include "widgets/record_list_view.h"
#include "widgets/tile_painter.h"

// The base class is initialised before the members, so person.fullName is read while `person` is
// still whole and only then moved into m_person. The badge is built from m_setup, not from the
// moved-from `setup`.
WorkerRecordsPage::WorkerRecordsPage(Employee person, Setup setup, QWidget* parent)
    : ShellPage(person.fullName, parent),
      m_person(std::move(person)),
      m_setup(std::move(setup)),
      m_badge(TilePainter::leadBadge(m_setup.icon, m_setup.badgeColor))
{
    setObjectName(m_setup.name + QStringLiteral("Screen"));

    ListPageBody::Failure failure;
    failure.name = m_setup.failureName;
    failure.title = m_setup.failureTitle;
    m_body = new ListPageBody(this, {16, 8, 16, 8}, failure);
    body()->addWidget(m_body, 1);
    QVBoxLayout* column = m_body->column();
    column->setSpacing(8);

    m_header = new QFrame(m_body->content());
    m_header->setObjectName(m_setup.name + QStringLiteral("Header"));
    m_headerColumn = new QVBoxLayout(m_header);
    m_headerColumn->setContentsMargins(20, 16, 20, 16);
    m_headerColumn->setSpacing(6);
    column->addWidget(m_header);

    auto* list = new RecordListView(m_body->results());
    m_list = list;
    m_list->setObjectName(m_setup.listName);
    auto* delegate = new RecordCardDelegate(m_list);
    m_swipe = new SwipeToDelete(m_list);
    // The delegate gets a lookup instead of a number, so the offset comes from m_swipe at the
    // moment it is asked for and a card can follow a swipe in progress.
    delegate->setSwipeOffset([this](const QModelIndex& index) { return m_swipe->offsetOf(index); });
    m_list->setItemDelegate(delegate);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_swipe, &SwipeToDelete::swiped, this,
            [this](const QModelIndex& index) { deleteAt(index); });
    // Besides the swipe: Delete on a card, or "Sil" in its menu.
    list->addDeleteAction(m_setup.name + QStringLiteral("DeleteAction"),
                          [this](const QModelIndex& index) { deleteAt(index); });
    auto* empty = new EmptyState(m_setup.icon, m_setup.emptyTitle, m_setup.emptyText, nullptr,
                                 m_body->results());
    empty->setObjectName(m_setup.emptyName);
    m_body->setResults(m_list, empty);
}

bool WorkerRecordsPage::isLoading() const
{
    return m_body->isLoading();
}

// Adds the button at the end of the header column, so lines the derived class wants above it must
// already be there.
void WorkerRecordsPage::attach(QAbstractItemModel* model)
{
    auto* add = new QPushButton(MaterialIcons::icon(QStringLiteral("add"), Qt::white, 18),
                                m_setup.addText, m_header);
    add->setObjectName(m_setup.name + QStringLiteral("AddButton"));
    add->setMinimumHeight(44);
    connect(add, &QPushButton::clicked, this, [this] { showAddDialog(); });
    m_headerColumn->addWidget(add);

    m_model = model;
    m_list->setModel(m_model);
    // Row changes made directly on the model also need a refresh, since the header's content and
    // the choice of the empty state depend on the rows.
    connect(m_model, &QAbstractItemModel::modelReset, this, &WorkerRecordsPage::refresh);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &WorkerRecordsPage::refresh);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &WorkerRecordsPage::refresh);
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                // Returns at the first match, so one signal that names two of the page's tables
                // asks for one read, not two.
                for (const QString& table : m_setup.tables) {
                    if (tables.contains(table)) {
                        requestLoad();
                        return;
                    }
                }
            });
    // Runs before the first read is asked for, so the page shows the read's state in the meantime.
    refresh();
    requestLoad();
}

void WorkerRecordsPage::requestLoad()
{
    m_loadCall.request();
}

QCoro::Task<> WorkerRecordsPage::load()
{
    // The page can be destroyed while the read is suspended, so run() gets a guarded pointer, and
    // members are touched again only after it reports true.
    const QPointer<QWidget> self(this);
    const std::function<void(Store)> take = [](Store store) { store(); };
    if (co_await m_body->read()->run(self, readRecords(), take)) {
        refresh();
        emit loaded();
    }
}

void WorkerRecordsPage::refresh()
{
    if (!m_body->isReady()) {
        m_body->read()->showState(m_body->content());
        return;
    }
    fillHeader();
    const QColor tone = headerColor();
    QColor tint = tone;
    tint.setAlphaF(0.12);
    // The selectors rely on the object names set in the constructor and in attach(). HexArgb keeps
    // the 12 % alpha in the header's background, which the default colour name would drop.
    m_header->setStyleSheet(QStringLiteral("#%1Header { background: %2; border-radius: 16px; }"
                                           "#%1Header QLabel { color: %3; }"
                                           "#%1AddButton { background: %3; color: white; "
                                           "border-radius: 10px; }")
                                .arg(m_setup.name, tint.name(QColor::HexArgb), tone.name()));
    m_body->showResults(m_model->rowCount() > 0);
}
