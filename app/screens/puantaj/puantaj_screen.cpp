#include "screens/puantaj/puantaj_screen.h"

#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "data/data_repository.h"
#include "providers/app_state.h"
#include "screens/persons/person_tile_delegate.h"
#include "screens/puantaj/employee_puantaj_screen.h"
#include "screens/puantaj/month_bar.h"
#include "utils/clock.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/record_table_model.h"

namespace {

QList<Employee> workersOf(const AppState& state)
{
    QList<Employee> workers;
    for (const Employee& person : state.employees()) {
        if (person.role == QStringLiteral("calisan")) {
            workers.append(person);
        }
    }
    return workers;
}
}  // namespace

PuantajScreen::PuantajScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Puantaj"), parent), m_state(state)
{
    setObjectName(QStringLiteral("puantajScreen"));
    body()->addWidget(
        moduleSubtitleBar(QStringLiteral("Günlük devam/mesai kayıtlarını işle"), this));

    auto* column = new QVBoxLayout;
    column->setContentsMargins(16, 8, 16, 0);
    m_monthBar = new MonthBar(Clock::now().date(), false, this);
    connect(m_monthBar, &MonthBar::monthChanged, this, [this] { load(); });
    column->addWidget(m_monthBar);

    m_body = new QStackedWidget(this);
    m_model = new RecordTableModel<Employee>(
        {{QStringLiteral("Ad"), [](const Employee& e) { return e.fullName; }},
         {QStringLiteral("Durum"), [this](const Employee& e) { return subtitleOf(e); }}},
        this);
    m_list = new QListView(m_body);
    m_list->setObjectName(QStringLiteral("workerList"));
    m_list->setModel(m_model);
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setItemDelegate(new PersonTileDelegate(
        [this](const QModelIndex& index) { return m_model->recordAt(index); },
        [this](const Employee& e) { return subtitleOf(e); }, m_list));
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (const Employee* person = m_model->recordAt(index)) {
            openWorker(*person);
        }
    });
    m_body->addWidget(m_list);
    m_hint = new QLabel(QStringLiteral("Puantaj için önce \"Kişiler\" sekmesinden çalışan ekle."),
                        m_body);
    m_hint->setObjectName(QStringLiteral("noWorkersHint"));
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setWordWrap(true);
    m_body->addWidget(m_hint);
    column->addWidget(m_body, 1);
    body()->addLayout(column, 1);

    connect(&m_state, &AppState::changed, this, &PuantajScreen::refresh);
    refresh();
    load();
}

QDate PuantajScreen::month() const
{
    return m_monthBar->month();
}

QString PuantajScreen::subtitleOf(const Employee& person) const
{
    const int days = person.id ? m_counts.value(*person.id) : 0;
    return days > 0 ? QString::number(days) + QStringLiteral(" gün işlendi")
                    : QStringLiteral("Henüz işlenmedi");
}

QCoro::Task<> PuantajScreen::load()
{
    const QPointer<PuantajScreen> self(this);
    const QDate month = m_monthBar->month();
    QHash<qint64, int> counts;
    try {
        const QList<AttendanceEntry> entries =
            co_await DataRepository::instance()->getAttendanceMonth(month.year(), month.month());
        for (const AttendanceEntry& entry : entries) {
            ++counts[entry.employeeId];
        }
    } catch (...) {
        // The cards keep what they showed; the next load tries again.
        co_return;
    }
    if (!self || self->m_monthBar->month() != month) {
        co_return;
    }
    m_counts = counts;
    m_list->viewport()->update();
    m_model->setRows(workersOf(m_state));
}

void PuantajScreen::openWorker(const Employee& person)
{
    auto* page = new EmployeePuantajScreen(m_state, person, m_monthBar->month());
    if (PageStack* stack = PageStack::of(this)) {
        // Back from the worker's month, its marks count here.
        connect(page, &QObject::destroyed, this, [this] { load(); });
        stack->push(page);
    } else {
        page->setAttribute(Qt::WA_DeleteOnClose);
        page->show();
    }
}

void PuantajScreen::refresh()
{
    const QList<Employee> workers = workersOf(m_state);
    if (m_model->rows() != workers) {
        m_model->setRows(workers);
    }
    m_body->setCurrentWidget(workers.isEmpty() ? static_cast<QWidget*>(m_hint) : m_list);
}
