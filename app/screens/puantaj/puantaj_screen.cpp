/*
 * Lists the workers with the number of marked days for the month in the bar, and opens the worker,
 * summary and import pages. Two flows feed it: refresh follows AppState for the workers and the
 * hint, while load reads the counts asynchronously on opening, on a month change, on retry and on
 * return from a page. Both fill the same model, and the card texts are worked out from m_counts
 * and m_countsUnread by subtitleOf.
 */
#include "screens/puantaj/puantaj_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "operations/attendance_operations.h"
#include "providers/app_state.h"
#include "screens/import/excel_import_screen.h"
#include "screens/puantaj/employee_puantaj_screen.h"
#include "screens/puantaj/month_bar.h"
#include "screens/puantaj/puantaj_summary_screen.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "widgets/hint_label.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/person_tile_delegate.h"
#include "widgets/push_then_reload.h"
#include "widgets/reason_page.h"
#include "widgets/record_list_view.h"
#include "widgets/record_table_model.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/variant_button.h"

PuantajScreen::PuantajScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Puantaj"), parent), m_state(state)
{
    setObjectName(QStringLiteral("puantajScreen"));
    QHBoxLayout* subtitleRow =
        moduleSubtitleRow(QStringLiteral("Günlük devam/mesai kayıtlarını işle"), this);
    auto* import = headToolButton(QStringLiteral("importButton"), QStringLiteral("table_view"),
                                  QStringLiteral("Excel'den İçe Aktar"), this);
    connect(import, &QToolButton::clicked, this, &PuantajScreen::openImport);
    subtitleRow->addWidget(import);
    m_summaryButton = headToolButton(QStringLiteral("summaryButton"), QStringLiteral("summarize"),
                                     QStringLiteral("Aylık özet / Excel"), this);
    connect(m_summaryButton, &QToolButton::clicked, this, &PuantajScreen::openSummary);
    subtitleRow->addWidget(m_summaryButton);
    body()->addLayout(subtitleRow);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(16, 8, 16, 0);
    m_monthBar = new MonthBar(Clock::now().date(), false, this);
    connect(m_monthBar, &MonthBar::monthChanged, this, [this] { load(); });
    column->addWidget(m_monthBar);

    m_body = new QStackedWidget(this);
    // The second column calls subtitleOf when it is asked for, so a row's text depends on the
    // counts held by the page and not only on the Employee.
    m_model = new RecordTableModel<Employee>(
        {{QStringLiteral("Ad"), [](const Employee& e) { return e.fullName; }},
         {QStringLiteral("Durum"), [this](const Employee& e) { return subtitleOf(e); }}},
        this);
    m_list = PersonTileDelegate::makeList(
        QStringLiteral("workerList"), m_model, m_model,
        [this](const Employee& e) { return subtitleOf(e); },
        [this](const Employee& person) { openWorker(person); }, m_body);
    m_body->addWidget(m_list);
    // Persons that could not be read are read again as at start-up.
    m_personsRetry =
        namedButton(QStringLiteral("noWorkersRetry"), nullptr, QStringLiteral("Tekrar Dene"));
    connect(m_personsRetry, &QPushButton::clicked, this, [this] { m_state.load(); });
    const ReasonPage hint = reasonPage(m_body, QStringLiteral("noWorkersHint"), m_personsRetry);
    m_hintPage = hint.page;
    m_hintPage->layout()->setContentsMargins(0, 0, 0, 0);
    m_hint = hint.reason;
    m_body->addWidget(m_hintPage);
    column->addWidget(m_body, 1);
    body()->addLayout(column, 1);

    connect(&m_state, &AppState::changed, this, &PuantajScreen::refresh);
    // Shows the list or the hint at once from what AppState already holds; the counts follow when
    // load's read ends.
    refresh();
    load();
}

QDate PuantajScreen::month() const
{
    return m_monthBar->month();
}

QString PuantajScreen::subtitleOf(const Employee& person) const
{
    // Checked before the count, because a failed read leaves m_counts empty and every worker would
    // otherwise appear as not yet marked.
    if (m_countsUnread) {
        return QStringLiteral("Okunamadı");
    }
    // A person without an id, or one missing from the counts, comes out as 0 and reads "Henüz
    // işlenmedi"; a count of 12 reads "12 gün işlendi".
    const int days = person.id ? m_counts.value(*person.id) : 0;
    return days > 0 ? QString::number(days) + QStringLiteral(" gün işlendi")
                    : QStringLiteral("Henüz işlenmedi");
}

QCoro::Task<> PuantajScreen::load()
{
    // The page can be closed while the read is awaited, so after the co_await this pointer is
    // tested before any member is touched.
    const QPointer<PuantajScreen> self(this);
    const QDate month = m_monthBar->month();
    QHash<qint64, int> counts;
    std::exception_ptr failure;
    try {
        counts = co_await AttendanceOperations::daysByPerson(month);
    } catch (...) {
        // Held until the checks below have passed, so that a failure for a closed page or a month
        // left behind shows no message.
        failure = std::current_exception();
    }
    // An answer for a month no longer shown is dropped. Going from March to April during a read
    // starts a second load through monthChanged, and March's late counts must not land under
    // April's title.
    if (!self || self->m_monthBar->month() != month) {
        co_return;
    }
    // Counts not read are not shown as none marked; the next load tries again.
    m_countsUnread = failure != nullptr;
    // With the page not in view the failure is only marked on the cards, without a message.
    if (failure && isStillShown(this)) {
        // Kept until a read works or the user reads again: the cards alone say only "Okunamadı".
        m_countsFailure =
            SnackBar::show(this, QStringLiteral("Puantaj okunamadı: ") + friendlyError(failure),
                           QStringLiteral("Tekrar Dene"), SnackBar::Duration::Persistent);
        connect(m_countsFailure, &SnackBar::actionTriggered, this, [this] { load(); });
    } else if (!failure && m_countsFailure) {
        // The pointer is a QPointer, so a message that has already been destroyed reads as null
        // and is not dismissed again.
        m_countsFailure->dismiss();
    }
    // After a failure this is an empty hash, so the previous month's counts do not linger.
    m_counts = counts;
    m_list->viewport()->update();
    // Set even when the workers are the same, unlike in refresh, because the status column's text
    // changes with the counts.
    m_model->setRows(PuantajSummaryScreen::workersOf(m_state));
}

void PuantajScreen::openWorker(const Employee& person)
{
    openPage(new EmployeePuantajScreen(m_state, person, m_monthBar->month()));
}

void PuantajScreen::openSummary()
{
    // The disabled button stops only clicks; this test covers direct calls to this public method.
    if (!PuantajSummaryScreen::workersOf(m_state).isEmpty()) {
        openPage(new PuantajSummaryScreen(m_state, m_monthBar->month()));
    }
}

void PuantajScreen::openImport()
{
    openPage(new ExcelImportScreen(ExcelImportKind::attendance, m_state));
}

void PuantajScreen::openPage(QWidget* page)
{
    // Back from the opened page, what it wrote counts here.
    pushThenReload(this, page, [this] { load(); });
}

void PuantajScreen::refresh()
{
    const QList<Employee> workers = PuantajSummaryScreen::workersOf(m_state);
    // Equal rows are left alone, so a change in AppState that does not touch the workers does not
    // set the model again.
    if (m_model->rows() != workers) {
        m_model->setRows(workers);
    }
    // Persons not read are no reason to add one.
    const std::optional<QString> unread = m_state.personsUnreadReason();
    m_hint->setText(
        unread ? QStringLiteral("Çalışanlar okunamadı: ") + *unread
               : QStringLiteral("Puantaj için önce \"Kişiler\" sekmesinden çalışan ekle."));
    // Hidden while AppState is loading, so a second read cannot be started from here during the
    // first.
    m_personsRetry->setVisible(unread && !m_state.isLoading());
    m_body->setCurrentWidget(workers.isEmpty() ? m_hintPage : static_cast<QWidget*>(m_list));
    m_summaryButton->setEnabled(!workers.isEmpty());
}
