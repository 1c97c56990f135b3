/*
 * Shows and edits one person's month: wage, calendar, counts, advances and net pay. load() reads
 * the month into m_entries, m_advances and m_readMonth, and rebuild() works out the summary and
 * fills the cards from them. Edits are written first, attendance through AttendanceOperations and
 * the wage through AppState, and the month is then read again instead of patching the display.
 * Multi-select keeps its days in m_selected, which refreshSelection() puts on the widgets. Filling
 * empty days and making the payslip go ahead only when m_readMonth is the month shown.
 */
#include "screens/puantaj/employee_puantaj_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "operations/attendance_operations.h"
#include "engine/attendance_calc.h"
#include "providers/app_state.h"
#include "screens/puantaj/advance_dialog.h"
#include "screens/puantaj/attendance_calendar.h"
#include "screens/puantaj/month_bar.h"
#include "screens/puantaj/plain_number.h"
#include "screens/puantaj/wage_dialog.h"
#include "services/export_service.h"
#include "theme/app_theme.h"
#include "utils/clock.h"
#include "utils/day_key.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/attendance_cell_editor.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_view.h"
#include "widgets/confirm_question.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/loading_stack.h"
#include "widgets/pdf_ready_sheet.h"
#include "widgets/progress_work.h"
#include "widgets/rows_tall_list.h"
#include "widgets/scroll_page.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"
#include "widgets/write_from_dialog.h"

namespace {

// Returns the frame and hands its inner column back through the reference, so the caller can place
// the card on the page first and fill it afterwards.
QFrame* card(QWidget* parent, QVBoxLayout*& column)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    column = paddedColumn(frame, QMargins(12, 10, 12, 10));
    return frame;
}
}  // namespace

// The base class is initialised before the members, so the title takes person.fullName before
// person is moved into m_person. The store is fetched once here and passed to the later attendance
// reads and writes.
EmployeePuantajScreen::EmployeePuantajScreen(AppState& state, Employee person, const QDate& month,
                                             QWidget* parent)
    : ShellPage(person.fullName, parent),
      m_state(state),
      m_person(std::move(person)),
      m_store(AttendanceOperations::currentStore())
{
    setObjectName(QStringLiteral("employeePuantajScreen"));
    QPushButton* payslipButton =
        namedButton(QStringLiteral("payslipButton"), this, QStringLiteral("Bordro"));
    payslipButton->setToolTip(QStringLiteral("Bordro (maaş pusulası)"));
    connect(payslipButton, &QPushButton::clicked, this, [this] { payslip(); });
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(16, 0, 16, 0);
    actions->addStretch();
    m_multiButton = new QToolButton(this);
    m_multiButton->setObjectName(QStringLiteral("multiSelectButton"));
    m_multiButton->setText(QStringLiteral("Çoklu seç"));
    m_multiButton->setToolTip(QStringLiteral("Çoklu seç"));
    m_multiButton->setCheckable(true);
    // The click has already flipped the checkable button by itself. The mode goes by m_multi
    // instead, and refreshSelection() sets the check mark from it, so the two cannot drift apart.
    connect(m_multiButton, &QToolButton::clicked, this, [this] { setMultiSelect(!m_multi); });
    actions->addWidget(m_multiButton);
    auto* fill = new QToolButton(this);
    fill->setObjectName(QStringLiteral("bulkFillButton"));
    fill->setText(QStringLiteral("Hızlı doldur"));
    fill->setToolTip(QStringLiteral("Hızlı doldur"));
    // The button has no action of its own; a click opens the menu at once.
    fill->setPopupMode(QToolButton::InstantPopup);
    auto* fillMenu = new QMenu(fill);
    fillMenu->setObjectName(QStringLiteral("bulkFillMenu"));
    // A QMenu hides its actions' tooltips unless told otherwise, and here they carry the promise
    // that marked days are kept.
    fillMenu->setToolTipsVisible(true);
    fillMenu->addSection(QStringLiteral("Hızlı doldur"));
    QAction* weekdays = fillMenu->addAction(QStringLiteral("Hafta içi tam gün + hafta sonu tatil"));
    weekdays->setToolTip(QStringLiteral("Sadece boş günler doldurulur, işaretlediklerin korunur"));
    connect(weekdays, &QAction::triggered, this, [this] { bulkFill(Fill::weekdays); });
    QAction* all = fillMenu->addAction(QStringLiteral("Tüm günler tam gün"));
    all->setToolTip(weekdays->toolTip());
    connect(all, &QAction::triggered, this, [this] { bulkFill(Fill::all); });
    QAction* clear = fillMenu->addAction(QStringLiteral("Ayı temizle"));
    connect(clear, &QAction::triggered, this, [this] {
        // Unlike the two fills, clearing also removes days the user has marked, so it asks first.
        if (confirmQuestion(this, QStringLiteral("Ayı temizle?"),
                            QStringLiteral("Bu ayki TÜM puantaj kayıtları silinecek. Bu işlem "
                                           "geri alınamaz."),
                            QStringLiteral("Temizle"))) {
            bulkFill(Fill::clear);
        }
    });
    fill->setMenu(fillMenu);
    actions->addWidget(fill);
    actions->addWidget(payslipButton);
    body()->addLayout(actions);

    m_body = new LoadingStack(this);
    const auto [scroll, page, column] = ScrollPage::column(m_body, {16, 8, 16, 16}, 10);
    m_page = page;
    // The cards' titles and figures.
    QFont bold = m_page->font();
    bold.setBold(true);

    m_monthBar = new MonthBar(month, true, m_page);
    connect(m_monthBar, &MonthBar::monthChanged, this, &EmployeePuantajScreen::monthShown);
    column->addWidget(m_monthBar);

    QVBoxLayout* wage = nullptr;
    column->addWidget(card(m_page, wage));
    m_wageTitle = namedLabel(QStringLiteral("wageTitle"), bold, m_page);
    wage->addWidget(m_wageTitle);
    m_wageSubtitle = namedLabel(QStringLiteral("wageSubtitle"), m_page);
    wage->addWidget(m_wageSubtitle);
    QPushButton* editWageButton =
        namedButton(QStringLiteral("editWageButton"), m_page, QStringLiteral("Düzenle"));
    connect(editWageButton, &QPushButton::clicked, this, [this] { editWage(); });
    wage->addWidget(editWageButton, 0, Qt::AlignLeft);

    QVBoxLayout* calendar = nullptr;
    column->addWidget(card(m_page, calendar));
    m_hint = wrappedLabel({}, m_page, QStringLiteral("calendarHint"));
    // "Kapat" in the multi-select hint is the only link this label gets, so any link click means
    // leaving the mode.
    connect(m_hint, &QLabel::linkActivated, this, [this] { setMultiSelect(false); });
    calendar->addWidget(m_hint);
    m_calendar = new AttendanceCalendar(m_page);
    // The calendar starts on the current month by itself; this moves it to the month the screen
    // was opened with.
    m_calendar->setMonth(m_monthBar->month());
    // In multi-select a tap or a long press only picks the day; nothing is written until
    // "Durum ata".
    connect(m_calendar, &AttendanceCalendar::dayTapped, this, [this](int day) {
        if (m_multi) {
            toggleSelected(day);
        } else {
            quickToggle(day);
        }
    });
    connect(m_calendar, &AttendanceCalendar::dayLongPressed, this, [this](int day) {
        if (m_multi) {
            toggleSelected(day);
        } else {
            editDay(day);
        }
    });
    calendar->addWidget(m_calendar);

    QVBoxLayout* totals = nullptr;
    column->addWidget(card(m_page, totals));
    totals->addWidget(fontLabel(QStringLiteral("Bu ay"), bold, m_page));
    m_counts = wrappedLabel({}, m_page, QStringLiteral("statusCounts"));
    totals->addWidget(m_counts);
    m_credited = namedLabel(QStringLiteral("creditedDays"), m_page);
    totals->addWidget(m_credited);

    QVBoxLayout* advances = nullptr;
    column->addWidget(card(m_page, advances));
    auto* advanceHeader = new QHBoxLayout;
    advanceHeader->addWidget(fontLabel(QStringLiteral("Avanslar"), bold, m_page), 1);
    m_advanceTotal = namedLabel(QStringLiteral("advanceTotal"), bold, m_page);
    m_advanceTotal->setStyleSheet(QStringLiteral("color: #E64A19;"));
    advanceHeader->addWidget(m_advanceTotal);
    advances->addLayout(advanceHeader);
    // A card's key is its row number in m_advances. The count given to the model must therefore
    // match that list, or a card would ask for a row that is not there; rebuild() sets it after
    // each load.
    m_advanceModel = new CardListModel(
        [this](const QString& key) {
            const Advance& advance = m_advances.at(key.toInt());
            QString subtitle = DayKey::toDate(advance.ymd).toString(QStringLiteral("d.M.yyyy"));
            if (!advance.note.isEmpty()) {
                subtitle += QStringLiteral(" · ") + advance.note;
            }
            return CardListModel::Card{QString(), TurkishFormat::formatMoney(advance.amount),
                                       subtitle};
        },
        CardListModel::Trailing::Delete, CardListModel::BusyLook::Disabled, this);
    m_advanceList = new CardListView(m_page);
    m_advanceList->setObjectName(QStringLiteral("advanceList"));
    m_advanceList->setModel(m_advanceModel);
    scrollsWithPage(m_advanceList);
    connect(m_advanceList, &CardListView::trailingClicked, this, [this](const QModelIndex& index) {
        const int row = index.data(CardListModel::KeyRole).toInt();
        // The row must still exist in the list, and the id must be set because deleteAdvance()
        // dereferences it.
        if (row >= 0 && row < m_advances.size() && m_advances.at(row).id) {
            deleteAdvance(m_advances.at(row));
        }
    });
    advances->addWidget(m_advanceList);
    QPushButton* addAdvanceButton =
        namedButton(QStringLiteral("addAdvanceButton"), m_page, QStringLiteral("Avans ekle"));
    connect(addAdvanceButton, &QPushButton::clicked, this, [this] { addAdvance(); });
    advances->addWidget(addAdvanceButton, 0, Qt::AlignLeft);

    QVBoxLayout* net = nullptr;
    column->addWidget(card(m_page, net));
    m_netLines = namedLabel(QStringLiteral("netLines"), m_page);
    // rebuild() writes these lines as an HTML table, which lines up the labels and the amounts.
    m_netLines->setTextFormat(Qt::RichText);
    net->addWidget(m_netLines);
    auto* netRow = new QHBoxLayout;
    const QFont big = AppThemeData::scaled(bold, 1.3);
    netRow->addWidget(fontLabel(QStringLiteral("Net ödenecek"), big, m_page), 1);
    m_net = namedLabel(QStringLiteral("netAmount"), big, m_page);
    netRow->addWidget(m_net);
    net->addLayout(netRow);
    column->addStretch();
    // load() brings this page up as index 1, so a page put into m_body ahead of it would break
    // that switch.
    m_body->addWidget(scroll);
    body()->addWidget(m_body, 1);

    // Stands below m_body and outside the scrolling page, so it stays in view while the user
    // scrolls through the cards.
    m_multiBar = new QWidget(this);
    m_multiBar->setObjectName(QStringLiteral("multiBar"));
    QHBoxLayout* bar = paddedRow(m_multiBar, QMargins(16, 6, 16, 6));
    m_selectedCount = namedLabel(QStringLiteral("selectedCount"), bold, m_multiBar);
    bar->addWidget(m_selectedCount, 1);
    QPushButton* clearSelection =
        namedButton(QStringLiteral("clearSelectionButton"), m_multiBar, QStringLiteral("Temizle"));
    // Empties the selection but stays in multi-select, unlike the "Kapat" link, which ends the
    // mode.
    connect(clearSelection, &QPushButton::clicked, this, [this] {
        m_selected.clear();
        refreshSelection();
    });
    bar->addWidget(clearSelection);
    auto* assign = variantButton(QStringLiteral("assignStatusButton"), QStringLiteral("filled"),
                                 m_multiBar, QStringLiteral("Durum ata"));
    connect(assign, &QPushButton::clicked, this, [this] { applyToSelected(); });
    bar->addWidget(assign);
    body()->addWidget(m_multiBar);
    // Puts the hint, the button and the bar into their first state. It touches the calendar and
    // the bar, so it has to wait until both are built.
    refreshSelection();

    // A changed employee record, such as a new wage, alters the figures but not the attendance, so
    // recalculating is enough and no read is needed.
    connect(&m_state, &AppState::changed, this, &EmployeePuantajScreen::rebuild);
    // The first read is started by hand; later ones follow a month change, a write or the retry
    // button.
    load();
}

QDate EmployeePuantajScreen::month() const
{
    // The month bar holds the month shown and the screen keeps no copy. m_readMonth is something
    // else: the month of the data last read, which lags behind while a load runs or after one has
    // failed.
    return m_monthBar->month();
}

Employee EmployeePuantajScreen::emp() const
{
    // Looked up afresh each time, so that wage changes count at once. If the record is no longer
    // found, the one the screen was opened with is used.
    return m_state.employeeById(m_person.id).value_or(m_person);
}

AttendanceSummary EmployeePuantajScreen::summary() const
{
    // Combines the bar's month with whatever was last read. The two belong together only once
    // load() has succeeded for that month, which is why payslip() compares m_readMonth first.
    return AttendanceCalc::forEmployee(emp(), m_entries.values(), m_advances, month());
}

qint64 EmployeePuantajScreen::keyOf(int day) const
{
    // Uses the bar's month at the moment of the call. Code that waits for a dialog has to take the
    // key beforehand if it means the earlier month.
    return AttendanceEntry::ymdOf(month().year(), month().month(), day);
}

QCoro::Task<> EmployeePuantajScreen::load()
{
    const QPointer<QWidget> self(this);
    // Each call takes the next number. If load 3 is still waiting when a month change starts load
    // 4, load 3 finds m_loads at 4 and drops its result, whichever of them ends first.
    const int load = ++m_loads;
    // Taken before the wait, so that m_readMonth later names the month that was really asked for.
    const QDate shown = month();
    m_body->showLoading();
    std::optional<AttendanceOperations::PersonMonth> read;
    QString failure;
    try {
        // A named task, not a temporary inside the awaited expression.
        QCoro::Task<AttendanceOperations::PersonMonth> task =
            AttendanceOperations::personMonth(m_store, *m_person.id, shown);
        read = co_await std::move(task);
    } catch (...) {
        // Turned into text inside the handler, because std::current_exception() has nothing to
        // give once the handler is left.
        failure = friendlyError(std::current_exception());
    }
    // Only the latest load decides what is shown.
    if (!isStillPlaced(self) || load != m_loads) {
        // The condition tests the screen first, so m_loads is read only if the screen still
        // stands. A dropped load changes nothing, neither data nor error.
        co_return;
    }
    // On failure the entries, the advances and m_readMonth keep their last good values. After a
    // move to a new month, m_readMonth then differs from the bar, and the fills and the payslip
    // hold back.
    if (!read) {
        // The month bar goes with the page, so the reason comes with a way to read again.
        m_body->failWithRetry(
            failure, QStringLiteral("puantajError"), [this] { this->load(); },
            QStringLiteral("Puantaj okunamadı"), QStringLiteral("puantajRetry"));
        co_return;
    }
    m_body->clearFailure();
    m_entries.clear();
    for (const AttendanceEntry& entry : read->entries) {
        // The last two digits of ymd are the day, so a key ending in 07 is stored under 7, the
        // form the calendar looks up.
        m_entries.insert(int(entry.ymd % 100), entry);
    }
    // No co_await stands between here and rebuild(), so the advance cards cannot be painted with
    // the old count over the new list.
    m_advances = read->advances;
    m_readMonth = shown;
    rebuild();
    // Shown only after rebuild(), so the page does not appear with the previous month's figures.
    m_body->setCurrentIndex(1);
}

// Runs after each successful load and on each AppState change. It reads the state and sets the
// widgets without storing anything, so an extra call does no harm.
void EmployeePuantajScreen::rebuild()
{
    const Employee person = emp();
    // The local name month hides the method, which is why the calendar below has to ask
    // this->month().
    const AttendanceSummary month = summary();
    // A monthly salary above 0 takes precedence over the daily wage in the title. Here the flag
    // only chooses labels; the amounts come from AttendanceCalc in both cases.
    const bool salaried = person.monthlySalary > 0;
    m_wageTitle->setText(
        salaried ? QStringLiteral("Aylık maaş: ") + TurkishFormat::formatMoney(person.monthlySalary)
                 : QStringLiteral("Günlük ücret: ") + TurkishFormat::formatMoney(person.dailyWage));
    QString rate = QStringLiteral("Mesai saat ücreti: ") +
                   TurkishFormat::formatMoney(AttendanceCalc::overtimeRate(person));
    // Without an hourly rate of the person's own above 0, the rate shown is marked as worked out.
    // Written as "not greater", the test also catches a value that is not a number.
    if (!(person.overtimeHourlyRate > 0)) {
        rate += QStringLiteral(" (otomatik)");
    }
    m_wageSubtitle->setText(rate);

    m_calendar->setMonth(this->month());
    m_calendar->setEntries(m_entries);

    m_counts->setText(statusCounts(month).join(QStringLiteral("   ")));
    m_credited->setText(
        (salaried ? QStringLiteral("Hesaba esas gün") : QStringLiteral("Hak edilen yevmiye")) +
        QStringLiteral(": ") + plainNumber(month.earnedDays) +
        QStringLiteral(" gün   ·   Fazla mesai: ") + plainNumber(month.overtimeHours) +
        QStringLiteral(" saat"));

    m_advanceTotal->setText(TurkishFormat::formatMoney(month.advanceTotal));
    m_advanceModel->setCount(m_advances.size());
    fitToRows(m_advanceList, int(m_advances.size()), 72, 4);

    // Builds one table row. The label and the amount are escaped because the target is rich text,
    // and %3 stands in both cells, so one style covers the whole row.
    const auto line = [](const QString& label, const QString& amount, const QString& style) {
        return QStringLiteral(
                   "<tr><td style=\"%3\">%1</td><td align=\"right\" style=\"%3\">%2"
                   "</td></tr>")
            .arg(label.toHtmlEscaped(), amount.toHtmlEscaped(), style);
    };
    // Added up for the "Kazanılan" line, before advances: a wage of 20,000 and overtime pay of
    // 1,500 show as 21,500. The final amount comes from month.net().
    const double earned = month.wage + month.overtimePay;
    const QString orange = QStringLiteral("color: #E64A19;");
    m_netLines->setText(
        QStringLiteral("<table width=\"100%\">") +
        line(salaried ? QStringLiteral("Maaş karşılığı") : QStringLiteral("Yevmiye tutarı"),
             TurkishFormat::formatMoney(month.wage), {}) +
        line(QStringLiteral("Fazla mesai"), TurkishFormat::formatMoney(month.overtimePay), {}) +
        line(QStringLiteral("Kazanılan"), TurkishFormat::formatMoney(earned),
             QStringLiteral("font-weight: bold;")) +
        line(QStringLiteral("Avans (−)"),
             QStringLiteral("−") + TurkishFormat::formatMoney(month.advanceTotal), orange) +
        QStringLiteral("</table>"));
    m_net->setText(TurkishFormat::formatMoney(month.net()));
}

QCoro::Task<> EmployeePuantajScreen::writeThenLoad(QCoro::Task<> write)
{
    // For writes that need no answer from a dialog: the caller hands over the write as a task, and
    // the month is read again after it.
    return writeThenReload(this, std::move(write), [this] { return load(); });
}

// The variant for a dialog. `read` turns the dialog into an answer, or into nullopt when there is
// nothing to store, and `write` stores that answer. The result tells whether it was stored, while
// the reload depends on whether a write was tried: a failed write is followed by a fresh read, a
// cancelled dialog is not.
template <typename Answer>
QCoro::Task<bool> EmployeePuantajScreen::writeThenLoad(QDialog* dialog,
                                                       std::function<std::optional<Answer>()> read,
                                                       std::function<QCoro::Task<>(Answer)> write)
{
    const QPointer<QWidget> self(this);
    // The lambda below changes this through a reference. It lives in the coroutine's frame, so it
    // is still there after the wait.
    bool tried = false;
    const bool stored = co_await writeFromDialog<Answer>(this, dialog, std::move(read),
                                                         [&tried, &write](Answer answer) {
                                                             // Set before the write is called, so that a write
                                                             // which fails still counts as tried.
                                                             tried = true;
                                                             return write(std::move(answer));
                                                         });
    // The user may have left while the dialog or the write was running, so the screen is checked
    // before load() touches its members.
    if (tried && isStillShown(self)) {
        co_await load();
    }
    co_return stored;
}

QCoro::Task<> EmployeePuantajScreen::quickToggle(int day)
{
    const qint64 key = keyOf(day);
    const auto entry = m_entries.constFind(day);
    // tamGun is the one status a tap removes; an empty day or one with another status becomes
    // tamGun. A day with another status and 2 hours of overtime keeps the 2 hours on the first
    // tap, and the second tap clears the day, overtime included.
    if (entry != m_entries.constEnd() && entry->status == AttendanceStatus::tamGun) {
        co_await writeThenLoad(AttendanceOperations::clearDay(m_store, *m_person.id, key));
    } else {
        const double overtime = entry != m_entries.constEnd() ? entry->overtime : 0;
        co_await writeThenLoad(AttendanceOperations::setDay(
            m_store, AttendanceEntry(*m_person.id, key, AttendanceStatus::tamGun, overtime)));
    }
}

QCoro::Task<> EmployeePuantajScreen::editDay(int day)
{
    const QDate date(month().year(), month().month(), day);
    // Stays empty for an unmarked day, so the editor can tell it from a marked one.
    std::optional<AttendanceEntry> current;
    if (m_entries.contains(day)) {
        current = m_entries.value(day);
    }
    auto* editor = new AttendanceCellEditor(m_person.fullName, date, current, this);
    // Worked out before the wait, so the answer goes to the day the editor was opened for even if
    // the month shown changes meanwhile.
    const qint64 key = keyOf(day);
    co_await writeThenLoad<AttendanceCellResult>(
        editor, [editor] { return editor->result(); },
        [this, key](AttendanceCellResult result) {
            // The status is dereferenced only when clear is not set, so an answer that clears the
            // day needs none.
            return result.clear ? AttendanceOperations::clearDay(m_store, *m_person.id, key)
                                : AttendanceOperations::setDay(
                                      m_store, AttendanceEntry(*m_person.id, key, *result.status,
                                                               result.overtime));
        });
}

QCoro::Task<> EmployeePuantajScreen::editWage()
{
    // Starts from the current record, not from m_person, so that changes made since the screen
    // opened are not written back to their old values.
    auto* dialog = new WageDialog(emp(), this);
    co_await writeThenLoad<Employee>(
        dialog, [dialog] { return std::optional(dialog->result()); },
        [this](Employee changed) { return m_state.updateEmployee(std::move(changed)); });
}

QCoro::Task<> EmployeePuantajScreen::addAdvance()
{
    auto* dialog = new AdvanceDialog(this);
    co_await writeThenLoad<Advance>(
        dialog,
        [this, dialog] {
            // Today when the current month is shown, else the month's first day.
            const QDate today = Clock::now().date();
            const QDate shown = month();
            // On 14 March an advance added with March shown gets day 14; with February shown it
            // gets day 1. The stored date thus falls in the month on screen, where the reload
            // finds it.
            const int day =
                today.year() == shown.year() && today.month() == shown.month() ? today.day() : 1;
            return std::optional(
                Advance(*m_person.id, keyOf(day), dialog->amount(), dialog->note()));
        },
        [this](Advance advance) { return AttendanceOperations::addAdvance(m_store, advance); });
}

// The advance must have an id. It is taken by value because the caller passes an element of
// m_advances, a list that a reload replaces. This function only returns the task and its parameter
// is gone by then, so the write lambda holds its own copy of the id.
QCoro::Task<> EmployeePuantajScreen::deleteAdvance(Advance advance)
{
    // The write starts only on yes, while the page is still shown.
    return confirmThenReload(
        this,
        {QStringLiteral("Avans silinsin mi?"),
         TurkishFormat::formatMoney(advance.amount) +
             QStringLiteral(" tutarındaki avans kaydı silinecek. Bu işlem geri alınamaz."),
         QStringLiteral("Sil")},
        [this, id = *advance.id] { return AttendanceOperations::deleteAdvance(m_store, id); },
        [this] { return load(); });
}

void EmployeePuantajScreen::monthShown()
{
    // A selected day the new month does not have would be stored under an impossible date.
    const int length = month().daysInMonth();
    // Moving from January to April with 30 and 31 selected keeps 30 and drops 31.
    m_selected.removeIf([length](int day) { return day > length; });
    refreshSelection();
    load();
}

void EmployeePuantajScreen::setMultiSelect(bool on)
{
    m_multi = on;
    // Cleared both on entering and on leaving, so days picked in an earlier round cannot slip into
    // a later assignment.
    m_selected.clear();
    refreshSelection();
}

void EmployeePuantajScreen::toggleSelected(int day)
{
    // removeOne() reports whether the day was there, so one call both tests and removes. New days
    // go to the end, which keeps the list in the order of picking.
    if (!m_selected.removeOne(day)) {
        m_selected.append(day);
    }
    refreshSelection();
}

// The one place where m_multi and m_selected reach the widgets, so each change to either has to be
// followed by this call.
void EmployeePuantajScreen::refreshSelection()
{
    m_multiButton->setChecked(m_multi);
    // Only the "Kapat" link is markup; the other hint keeps its spacing as plain text.
    m_hint->setTextFormat(m_multi ? Qt::RichText : Qt::PlainText);
    m_hint->setText(
        m_multi ? QStringLiteral("Çoklu seçim açık — günlere dokun, sonra \"Durum ata\". "
                                 "<a href=\"close\"><b>Kapat</b></a>")
                : QStringLiteral("Dokun = geldi ✓  ·  Basılı tut = detay (yarım/rapor/izin)"));
    m_hint->setStyleSheet(
        m_multi ? QStringLiteral("background: %1; border-radius: 8px; padding: 6px;")
                      .arg(AppTheme::current().scheme.primaryContainer.name())
                : QStringLiteral("background: #EEEEEE; border-radius: 8px; padding: 6px;"));
    m_calendar->setSelected(m_selected);
    m_selectedCount->setText(QString::number(m_selected.size()) + QStringLiteral(" gün seçildi"));
    // Multi-select with no day picked hides the bar, as there is nothing to assign or clear.
    m_multiBar->setVisible(m_multi && !m_selected.isEmpty());
}

QCoro::Task<> EmployeePuantajScreen::applyToSelected()
{
    if (m_selected.isEmpty()) {
        co_return;
    }
    // The run keeps the days and the month it started with.
    const QList<int> days = m_selected;
    const QDate shown = month();
    // The editor takes a single date, so the first day in the selection stands for all of them,
    // while the title gives their number. No current entry is passed, since the days may differ.
    auto* editor = new AttendanceCellEditor(
        QString::number(days.size()) + QStringLiteral(" gün — ") + m_person.fullName,
        QDate(shown.year(), shown.month(), days.first()), std::nullopt, this);
    // `days` by reference: GCC loses a reference count of a list copied into a lambda inside
    // the awaited expression.
    const bool stored = co_await writeThenLoad<QList<AttendanceEntry>>(
        editor,
        [this, editor, &days, shown]() -> std::optional<QList<AttendanceEntry>> {
            const std::optional<AttendanceCellResult>& result = editor->result();
            // An answer without a status gives no entries and nothing is written, so this route
            // sets days but does not clear them.
            if (!result || !result->status) {
                return std::nullopt;
            }
            QList<AttendanceEntry> entries;
            // Each day gets the full status and overtime: 5 days with 2 hours store five entries
            // of 2 hours each, not 2 hours shared out.
            for (const int day : days) {
                entries.append(AttendanceEntry(
                    *m_person.id, AttendanceEntry::ymdOf(shown.year(), shown.month(), day),
                    *result->status, result->overtime));
            }
            return entries;
        },
        [this](QList<AttendanceEntry> entries) {
            return AttendanceOperations::setDays(m_store, std::move(entries));
        });
    // Kept after a failure, for another try.
    if (stored) {
        m_selected.clear();
        refreshSelection();
    }
}

// Fill::clear deletes the whole month; the other two modes add entries only where a day has none.
QCoro::Task<> EmployeePuantajScreen::bulkFill(Fill mode)
{
    const QDate shown = month();
    if (mode == Fill::clear) {
        QList<qint64> keys;
        // Names all days of the month instead of going by m_entries, so clearing does not depend
        // on the month having been read.
        for (int day = 1; day <= shown.daysInMonth(); ++day) {
            keys.append(keyOf(day));
        }
        co_await writeThenLoad(AttendanceOperations::clearDays(m_store, *m_person.id, keys));
        co_return;
    }
    // Days of another month would be taken for this one's.
    if (m_readMonth != shown) {
        co_return;
    }
    QList<AttendanceEntry> entries;
    for (int day = 1; day <= shown.daysInMonth(); ++day) {
        // Keeps marked days as they are, as the menu's tooltips promise.
        if (m_entries.contains(day)) {
            continue;
        }
        // Qt numbers Saturday 6 and Sunday 7.
        const bool weekend = QDate(shown.year(), shown.month(), day).dayOfWeek() >= 6;
        // Only Fill::weekdays sets weekends apart: an empty Saturday becomes haftaTatili there and
        // tamGun under Fill::all.
        entries.append(AttendanceEntry(*m_person.id, keyOf(day),
                                       mode == Fill::weekdays && weekend
                                           ? AttendanceStatus::haftaTatili
                                           : AttendanceStatus::tamGun));
    }
    // The days go out as one list, so the month is read again once and not after each day.
    co_await writeThenLoad(AttendanceOperations::setDays(m_store, entries));
}

QString EmployeePuantajScreen::payslipFileName(const QString& fullName, const QDate& month)
{
    // The name is cleaned for use in a file name, and year and month are padded with zeros: March
    // 2025 ends in _2025_03.pdf, so one person's files sort by date.
    return QStringLiteral("Bordro_%1_%2_%3.pdf")
        .arg(ExportService::cleanFileName(fullName))
        .arg(month.year(), 4, 10, QLatin1Char('0'))
        .arg(month.month(), 2, 10, QLatin1Char('0'));
}

QCoro::Task<QString> EmployeePuantajScreen::payslip()
{
    // Until the month shown has been read, the summary would mix it with another month's entries.
    // The caller then gets an empty path, the same as when the PDF fails.
    if (m_readMonth != month()) {
        co_return QString();
    }
    // One copy serves the calculation, the file name and the sheet's text, so they agree even if
    // the record changes while the PDF is being written.
    const Employee person = emp();
    // The spinner alone while the PDF is laid out and written.
    const std::optional<QString> path = co_await awaitWithProgress(
        this, QString(), QStringLiteral("Bordro hatası: "),
        AttendanceOperations::savePayslip(person, summary(), m_advances, month(),
                                          payslipFileName(person.fullName, month())));
    if (!path) {
        co_return QString();
    }
    PdfReadySheet::showFor(this, QStringLiteral("Bordro hazır"), *path,
                           person.fullName + QStringLiteral(" bordro"));
    co_return *path;
}
