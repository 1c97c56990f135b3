/*
 * Shows one month of attendance as a card per worker, with the month's total and a CSV export. The
 * constructor builds the whole page, puts the stack on its loading page and calls load(), which
 * picks the workers from the app state, awaits their summaries and then shows either the list or
 * the failure page with its retry. m_summaries is the shared result: the model gets the same rows,
 * monthTotal() adds them up and exportCsv() hands them on. The export button therefore stays off
 * until a read has succeeded. The four model columns are a contract with SummaryCardDelegate,
 * which draws them all on one card.
 */
#include "screens/puantaj/puantaj_summary_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "operations/attendance_operations.h"
#include "operations/export_operations.h"
#include "providers/app_state.h"
#include "screens/puantaj/month_bar.h"
#include "screens/puantaj/plain_number.h"
#include "screens/puantaj/summary_card_delegate.h"
#include "theme/app_theme.h"
#include "utils/friendly_error.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "widgets/edge_layout.h"
#include "widgets/export_share.h"
#include "widgets/hint_label.h"
#include "widgets/loading_stack.h"
#include "widgets/reason_page.h"
#include "widgets/record_list_view.h"
#include "widgets/record_table_model.h"
#include "widgets/variant_button.h"

namespace {

// Row key for the model. A person without an id gives 0, so two such people would share a key.
qint64 personIdOf(const AttendanceSummary& summary)
{
    return summary.employee.id.value_or(0);
}
}  // namespace

// The title uses the month as given, while m_month is moved to its first day: 17 March plus (1 -
// 17) days is 1 March. Reads and exports then work from the same date whichever day the caller
// passed.
PuantajSummaryScreen::PuantajSummaryScreen(AppState& state, const QDate& month, QWidget* parent)
    : ShellPage(QStringLiteral("Özet · ") + MonthBar::title(month), parent),
      m_state(state),
      m_month(month.addDays(1 - month.day()))
{
    setObjectName(QStringLiteral("puantajSummaryScreen"));
    const AppThemeData& theme = AppTheme::current();

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    m_export = namedButton(QStringLiteral("exportCsv"), this, QStringLiteral("Excel/CSV"));
    // Stays off until load() has filled m_summaries; before that there is nothing to export.
    m_export->setEnabled(false);
    connect(m_export, &QPushButton::clicked, this, [this] { exportCsv(); });
    actions->addWidget(m_export);
    body()->addLayout(actions);

    m_stack = new LoadingStack(this);
    m_content = new QWidget(m_stack);
    auto* column = edgeColumn(m_content);

    auto* totalCard = new QFrame(m_content);
    totalCard->setObjectName(QStringLiteral("monthTotalCard"));
    // The id selector keeps the background and the rounded corners on the card itself; a bare rule
    // would also style the labels inside it.
    totalCard->setStyleSheet(
        QStringLiteral("#monthTotalCard { background: %1; border-radius: 10px; }")
            .arg(theme.scheme.primaryContainer.name()));
    QHBoxLayout* totalRow = paddedRow(totalCard, QMargins(16, 12, 16, 12));
    auto* totalTitle = new QLabel(QStringLiteral("Ay toplamı (tahmini)"), totalCard);
    QFont bold = totalTitle->font();
    bold.setBold(true);
    totalTitle->setFont(bold);
    totalRow->addWidget(totalTitle, 1);
    m_total = namedLabel(QStringLiteral("monthTotal"), bold, totalCard);
    totalRow->addWidget(m_total);
    column->addWidget(totalCard);

    using Col = RecordTableModel<AttendanceSummary>::Column;
    // The colour is stored as an integer holding ARGB. fromRgba() keeps its alpha, which the plain
    // QColor(QRgb) constructor would ignore.
    Col name{QStringLiteral("Ad"), [](const AttendanceSummary& s) { return s.employee.fullName; }};
    name.decoration = [](const AttendanceSummary& s) {
        return QVariant(QColor::fromRgba(static_cast<QRgb>(s.employee.color)));
    };
    // The order must match SummaryCardDelegate::Column (name, net, counts, pay), because the
    // delegate fetches each text by column number. Moving a column here without changing the enum
    // puts texts in the wrong place on the card.
    m_model = new RecordTableModel<AttendanceSummary>(
        {name,
         {QStringLiteral("Net"),
          [](const AttendanceSummary& s) { return TurkishFormat::formatMoney(s.net()); }},
         {QStringLiteral("Günler"), &PuantajSummaryScreen::countsLine},
         {QStringLiteral("Ücret"), &PuantajSummaryScreen::payLine}},
        &personIdOf, this);
    m_list = new RecordListView(m_content);
    m_list->setObjectName(QStringLiteral("summaryList"));
    m_list->setModel(m_model);
    // The list has to be the delegate's parent: it owns the delegate, which setItemDelegate() does
    // not arrange, and the delegate takes its card width from that parent's viewport.
    m_list->setItemDelegate(new SummaryCardDelegate(m_list));
    column->addWidget(m_list, 1);

    QLabel* note = wrappedLabel(
        QStringLiteral("Not: Hak edilen yevmiye = tam gün + yarım gün×0,5 + izin + tatiller. "
                       "Gelmedi ve rapor ücrete katılmaz. Fazla mesai %50 zamlı hesaplanır. "
                       "Kurallar işyerine göre değişebilir."),
        m_content);
    note->setStyleSheet(QStringLiteral("color: %1;").arg(theme.scheme.onSurfaceVariant.name()));
    column->addWidget(note);
    m_stack->addWidget(m_content);

    const ReasonPage failure =
        reasonPage(m_stack, QStringLiteral("loadError"),
                   m_stack->retryButton(QStringLiteral("loadErrorRetry"), [this] { load(); }));
    m_failure = failure.page;
    m_error = failure.reason;
    m_stack->addWidget(m_failure);
    // Comes before load(), which runs at once up to its first suspension and may already have
    // chosen a page; a later call would cover that page again.
    m_stack->showLoading();
    body()->addWidget(m_stack, 1);

    load();
}

// Adds whole kuruş instead of doubles, so the total agrees with the amounts on the cards. Three
// nets of 10.004 count as 1000 kuruş each and give 30.00, where the raw sum 30.012 would show a
// kuruş more. Without rows the total is 0.
double PuantajSummaryScreen::monthTotal() const
{
    // The sum of the nets as their rows show them.
    qint64 total = 0;
    for (const AttendanceSummary& summary : m_summaries) {
        total += Money::kurus(summary.net());
    }
    return Money::lira(total);
}

// Overtime is appended after the status counts even when it is 0 hours.
QString PuantajSummaryScreen::countsLine(const AttendanceSummary& summary)
{
    QStringList parts = statusCounts(summary);
    parts.append(QStringLiteral("Mesai: ") + plainNumber(summary.overtimeHours) +
                 QStringLiteral(" sa"));
    return parts.join(QStringLiteral("   "));
}

// A monthly salary above 0 wins over the daily wage, even when both are set; only the daily form
// shows a multiplication. The earned amount is wage plus overtime before advances, which follow as
// a separate figure.
QString PuantajSummaryScreen::payLine(const AttendanceSummary& summary)
{
    const Employee& person = summary.employee;
    QString line;
    if (person.monthlySalary > 0) {
        line = QStringLiteral("Maaş: ") + TurkishFormat::formatMoney(person.monthlySalary) +
               QStringLiteral(" · ") + plainNumber(summary.earnedDays) + QStringLiteral(" gün");
    } else {
        line = QStringLiteral("Yevmiye: ") + plainNumber(summary.earnedDays) +
               QStringLiteral(" gün × ") + TurkishFormat::formatMoney(person.dailyWage);
    }
    return line + QStringLiteral("  ·  Kazanılan: ") +
           TurkishFormat::formatMoney(summary.wage + summary.overtimePay) +
           QStringLiteral("  ·  Avans: ") + TurkishFormat::formatMoney(summary.advanceTotal);
}

QList<Employee> PuantajSummaryScreen::workersOf(const AppState& state)
{
    QList<Employee> workers;
    for (const Employee& person : state.employees()) {
        if (person.isWorker()) {
            workers.append(person);
        }
    }
    return workers;
}

QCoro::Task<> PuantajSummaryScreen::load()
{
    // The page can be closed while the read is pending. The guarded pointer turns null then, and
    // no member may be touched after the await until it has been checked.
    const QPointer<PuantajSummaryScreen> self(this);
    // Workers and month are locals of the coroutine, so they outlive the suspension even if the
    // page does not.
    const QList<Employee> workers = workersOf(m_state);
    const QDate month = m_month;
    QList<AttendanceSummary> summaries;
    QString failure;
    try {
        summaries = co_await AttendanceOperations::monthSummaries(workers, month);
    } catch (...) {
        // Only the text is kept here, because the exception can arrive after the page is gone; the
        // label is set below, past the check of self.
        failure = friendlyError(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    if (!failure.isEmpty()) {
        // Telling why beats a spinner that never stops; the export stays off.
        m_error->setText(QStringLiteral("Puantaj özeti yüklenemedi: ") + failure);
        m_stack->setCurrentWidget(m_failure);
        co_return;
    }
    // Must be set before monthTotal() is called below, which reads m_summaries and not the local
    // list.
    m_summaries = summaries;
    m_model->setRows(summaries);
    m_total->setText(TurkishFormat::formatMoney(monthTotal()));
    m_loading = false;
    m_export->setEnabled(true);
    m_stack->setCurrentWidget(m_content);
}

QCoro::Task<QString> PuantajSummaryScreen::exportCsv()
{
    // Passes the summaries already loaded, so the export starts from the same figures as the
    // cards.
    return saveExport(this, ExportOperations::saveAttendanceCsv(m_summaries, m_month),
                      QStringLiteral("Puantaj özeti"), QStringLiteral("Excel hatası: "));
}
