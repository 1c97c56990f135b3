/*
 * Builds the page of one cash book, with a ledger tab and a receipts tab. The widgets are laid out
 * once, and the first read starts when the event loop runs. load() fills the LedgerModel, which
 * holds the entries and the filters, and showTotals() then refreshes the page from it, ending with
 * showFilterResult(). A change of type, search or category goes to the model first and then
 * straight to showFilterResult(). Saving or deleting through the entry dialog reloads the book,
 * while a deletion from the list changes the model at once.
 */
#include "screens/cash/cash_screen.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "operations/cash_operations.h"
#include "operations/client_offers.h"
#include "providers/app_state.h"
#include "screens/cash/cash_entry_dialog.h"
#include "screens/cash/cash_export_button.h"
#include "screens/cash/ledger_delegate.h"
#include "screens/cash/ledger_model.h"
#include "screens/cash/receipts_view.h"
#include "screens/cash/trend_chart.h"
#include "services/app_shortcut_registry.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "utils/turkish_text.h"
#include "widgets/cash_colors.h"
#include "widgets/edge_layout.h"
#include "widgets/empty_state.h"
#include "widgets/figure_label.h"
#include "widgets/flow_layout.h"
#include "widgets/ground_card.h"
#include "widgets/hint_label.h"
#include "widgets/list_page_body.h"
#include "widgets/page_title_bar.h"
#include "widgets/record_list_view.h"
#include "widgets/rows_tall_list.h"
#include "widgets/scroll_page.h"
#include "widgets/still_shown.h"
#include "widgets/undoable_deletion.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"
#include "widgets/write_from_dialog.h"

namespace {

// Shared by the chart and the label that replaces it, so the card keeps its height when they swap.
constexpr int kChartHeight = 160;
// Marks this screen's waiting deletions. load() and swipeDelete() must use the same prefix, or a
// reload would bring back an entry whose deletion is still pending.
const QString kDeletePrefix = QStringLiteral("cash_");

QPushButton* segment(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = namedButton(name, parent, text);
    button->setCheckable(true);
    return button;
}

}  // namespace

CashScreen::CashScreen(AppState& state, CashBook book, QWidget* parent)
    : QWidget(parent), m_state(state), m_book(std::move(book))
{
    setObjectName(QStringLiteral("cashScreen"));
    auto* layout = edgeColumn(this);
    auto* bar = new PageTitleBar(m_book.name, this);
    // The lambda reads m_ledger only when it is called. The model does not exist yet here:
    // buildLedgerTab() creates it further down.
    m_export = new CashExportButton(
        m_book.name, [this] { return m_ledger->entries(); }, this, bar);
    // Hidden until showExport() finds entries to export, so the menu is not offered before the
    // first read.
    m_export->hide();
    bar->addEnd(m_export);
    layout->addWidget(bar);
    // The bank line needs at least one of the two values. The empty one is dropped before joining,
    // so a book with only an IBAN shows it without a stray separator.
    if (m_book.isBank && (!m_book.bankName.isEmpty() || !m_book.iban.isEmpty())) {
        QStringList parts{m_book.bankName, m_book.iban};
        parts.removeAll(QString());
        auto* bank =
            namedLabel(QStringLiteral("cashBankLine"), this, parts.join(QStringLiteral(" · ")));
        bank->setContentsMargins(16, 0, 16, 0);
        layout->addWidget(bank);
    }
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("cashTabs"));
    m_tabs->addTab(buildLedgerTab(), QStringLiteral("Gelir-Gider"));
    m_receipts = new ReceiptsView(m_book, m_tabs);
    m_tabs->addTab(m_receipts, QStringLiteral("Fişler"));
    layout->addWidget(m_tabs, 1);
    // Connected after both tabs are in, because QTabWidget also emits currentChanged when its
    // first tab is inserted.
    connect(m_tabs, &QTabWidget::currentChanged, this, &CashScreen::showExport);

    // The add shortcut opens a new income entry, like the "Gelir Ekle" buttons. Both registrations
    // are undone in the destructor. m_search exists by now because buildLedgerTab() has run.
    AppShortcutRegistry::registerAddNew(this, [this] { showEntryDialog(std::nullopt, true); });
    AppShortcutRegistry::registerSearch(m_search, [this] { m_search->setFocus(); });
    // Waits for the event loop, so the constructor has returned before either read starts. With
    // this as context, the call is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [this] {
        load();
        m_receipts->load();
    });
}

CashScreen::~CashScreen()
{
    // The child widgets are deleted after this body, by the QWidget destructor, so m_search is
    // still a valid key here.
    AppShortcutRegistry::unregisterAddNew(this);
    AppShortcutRegistry::unregisterSearch(m_search);
}

// Creates the widgets and the model that the show... methods use, and returns the page body that
// switches between results and the empty book. No entries are read here. The lambdas may name
// members created further down, since they run only on later events.
QWidget* CashScreen::buildLedgerTab()
{
    // A failed first read takes the page; a later one is a snack over the entries shown.
    m_body = new ListPageBody(
        this, {},
        {.name = QStringLiteral("ledgerError"), .later = ListRead::Later::snackOverContent});
    m_body->read()->setRetry([this] { load(); });
    // The empty book keeps its way to the first entry: the same two adds as the balance card.
    auto* firstAdds = new QWidget;
    auto* firstAddsRow = edgeRow(firstAdds);
    QPushButton* firstIncome =
        variantButton(QStringLiteral("emptyAddIncome"), QStringLiteral("filled"), firstAdds,
                      QStringLiteral("Gelir Ekle"));
    auto* firstExpense =
        namedButton(QStringLiteral("emptyAddExpense"), firstAdds, QStringLiteral("Gider Ekle"));
    firstAddsRow->addWidget(firstIncome);
    firstAddsRow->addWidget(firstExpense);
    connect(firstIncome, &QPushButton::clicked, this,
            [this] { showEntryDialog(std::nullopt, true); });
    connect(firstExpense, &QPushButton::clicked, this,
            [this] { showEntryDialog(std::nullopt, false); });
    auto* empty = new EmptyState(
        QStringLiteral("account_balance_wallet"), QStringLiteral("Kasa boş"),
        QStringLiteral("Başlangıç paranı \"Gelir\" olarak ekle. Sonra her harcamada \"Gider\" yaz "
                       "— karşısına ne aldığını (Nalbur, Otel, Yemek...) not et. Bakiye kendi "
                       "hesaplanır."),
        firstAdds, m_body->results(), QStringLiteral("cashEmpty"));

    // The cards and the filters scroll with the ledger on a short window instead of making the
    // page taller than the screen: one scroll, the ledger as tall as its rows.
    QScrollArea* scroll = ScrollPage::area(m_body->results(), QStringLiteral("ledgerScroll"));
    // Only vertical scrolling is left, so the cards and filters have to fit the width.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(content);

    auto* card = new QFrame(content);
    card->setObjectName(QStringLiteral("balanceCard"));
    card->setFrameShape(QFrame::StyledPanel);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->addWidget(new QLabel(QStringLiteral("Kasa Bakiyesi"), card));
    m_balance = figureLabel(QStringLiteral("cashBalance"), card);
    cardLayout->addWidget(m_balance);
    auto* boxes = new QHBoxLayout;
    m_income = namedLabel(QStringLiteral("cashIncome"), card);
    GroundCard::ink(m_income, CashColors::income());
    m_expense = namedLabel(QStringLiteral("cashExpense"), card);
    GroundCard::ink(m_expense, CashColors::expense());
    boxes->addWidget(m_income);
    boxes->addWidget(m_expense);
    cardLayout->addLayout(boxes);
    auto* adds = new QHBoxLayout;
    auto* addIncome = namedButton(QStringLiteral("addIncome"), card, QStringLiteral("Gelir Ekle"));
    auto* addExpense =
        namedButton(QStringLiteral("addExpense"), card, QStringLiteral("Gider Ekle"));
    adds->addWidget(addIncome);
    adds->addWidget(addExpense);
    cardLayout->addLayout(adds);
    connect(addIncome, &QPushButton::clicked, this,
            [this] { showEntryDialog(std::nullopt, true); });
    connect(addExpense, &QPushButton::clicked, this,
            [this] { showEntryDialog(std::nullopt, false); });
    layout->addWidget(card);

    m_trendCard = new QFrame(content);
    m_trendCard->setObjectName(QStringLiteral("trendCard"));
    auto* trendLayout = new QVBoxLayout(m_trendCard);
    auto* legend = new QHBoxLayout;
    legend->addWidget(new QLabel(QStringLiteral("Son 30 gün"), m_trendCard), 1);
    auto* incomeLegend = new QLabel(QStringLiteral("Gelir"), m_trendCard);
    GroundCard::ink(incomeLegend, CashColors::income());
    auto* expenseLegend = new QLabel(QStringLiteral("Gider"), m_trendCard);
    GroundCard::ink(expenseLegend, CashColors::expense());
    legend->addWidget(incomeLegend);
    legend->addWidget(expenseLegend);
    trendLayout->addLayout(legend);
    m_chart = TrendChart::create(m_trendCard);
    m_chart->setObjectName(QStringLiteral("trendChart"));
    m_chart->setFixedHeight(kChartHeight);
    trendLayout->addWidget(m_chart);
    m_noTrend = centredLabel(QStringLiteral("Bu ayda hareket yok."), QStringLiteral("noTrend"),
                             m_trendCard);
    // Same fixed height as the chart it stands in for.
    m_noTrend->setFixedHeight(kChartHeight);
    trendLayout->addWidget(m_noTrend);
    layout->addWidget(m_trendCard);

    m_filters = new QWidget(content);
    auto* filterLayout = edgeColumn(m_filters);
    auto* typeRow = new QHBoxLayout;
    // A QButtonGroup is exclusive by default, so exactly one type stays chosen once the first is
    // checked below.
    m_type = new QButtonGroup(this);
    const QList<QPushButton*> types{
        segment(QStringLiteral("Tümü"), QStringLiteral("typeAll"), m_filters),
        segment(QStringLiteral("↓ Gelir"), QStringLiteral("typeIncome"), m_filters),
        segment(QStringLiteral("↑ Gider"), QStringLiteral("typeExpense"), m_filters)};
    // The position becomes the button id, and that id goes unchanged to setTypeFilter() and is
    // compared with LedgerModel::IncomeOnly. The order of the list above must therefore follow the
    // model's filter values: 0 all, 1 income, 2 expense.
    for (int i = 0; i < types.size(); ++i) {
        m_type->addButton(types[i], i);
        typeRow->addWidget(types[i]);
    }
    // setChecked() does not emit idClicked, so this marks the button without calling the model.
    types.first()->setChecked(true);
    filterLayout->addLayout(typeRow);
    m_search = new QLineEdit(m_filters);
    m_search->setObjectName(QStringLiteral("cashSearch"));
    m_search->setPlaceholderText(QStringLiteral("Ara: açıklama, kategori (ör. yemek, nalbur)"));
    m_search->setClearButtonEnabled(true);
    filterLayout->addWidget(m_search);
    m_categoryRow = new QWidget(m_filters);
    new FlowLayout(m_categoryRow, 0, 6, 6);
    // Also exclusive: checking one chip unchecks the other. showCategories() fills the group and
    // rebuilds it after each read.
    m_categoryChips = new QButtonGroup(this);
    filterLayout->addWidget(m_categoryRow);
    layout->addWidget(m_filters);

    m_totals = namedLabel(QStringLiteral("cashTotals"), content);
    // showFilterResult() writes HTML with coloured spans here, so any plain text put into this
    // label must be escaped.
    m_totals->setTextFormat(Qt::RichText);
    layout->addWidget(m_totals);
    m_nothing = centredLabel({}, QStringLiteral("ledgerNothing"), content);
    layout->addWidget(m_nothing);

    m_ledger = new LedgerModel(this);
    m_list = new QListView(content);
    m_list->setObjectName(QStringLiteral("ledgerList"));
    m_list->setModel(m_ledger);
    m_list->setItemDelegate(new LedgerDelegate(m_list));
    m_list->setUniformItemSizes(true);
    // The page scrolls instead of the list, so the list needs its full height. showFilterResult()
    // sets it again whenever the rows may have changed.
    scrollsWithPage(m_list);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_list);
    // Takes up the spare height, so a short ledger stays at the top of the page.
    layout->addStretch(1);
    connect(m_list, &QListView::activated, this, &CashScreen::openRow);
    connect(m_list, &QListView::doubleClicked, this, &CashScreen::openRow);
    addDeleteAction(m_list, QStringLiteral("ledgerDeleteAction"), [this](const QModelIndex& index) {
        // A row without an entry gives null, and the delete action then does nothing.
        if (const CashEntry* entry = m_ledger->entryAt(index.row())) {
            swipeDelete(entry->id.value_or(0));
        }
    });

    // The model must take the new filter before showFilterResult() runs, since that method reads
    // the counts, sums and rows back from the model.
    connect(m_type, &QButtonGroup::idClicked, this, [this](int id) {
        m_ledger->setTypeFilter(id);
        showFilterResult();
    });
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_ledger->setSearch(text);
        showFilterResult();
    });

    m_body->setResults(scroll, empty);
    return m_body;
}

bool CashScreen::isLoading() const
{
    return m_body->isLoading();
}

QCoro::Task<> CashScreen::load()
{
    // The lambda stores the entries, and the figures are refreshed only if run() reports true. On
    // false, nothing of the screen is touched after the await.
    const bool shown = co_await m_body->read()->run<QList<CashEntry>>(
        this, CashOperations::entries(m_book.id.value_or(0)), [this](QList<CashEntry> entries) {
            // An entry whose deletion still waits stays out until it has run or is taken back.
            UndoableDeletion::leaveOutWaiting(entries, kDeletePrefix);
            m_ledger->setEntries(std::move(entries));
        });
    if (shown) {
        showTotals();
    }
}

// Refreshes everything that depends on the entries, after a read and after a list deletion or its
// undo. showCategories() must come before showFilterResult(), because it may drop a category
// filter that no longer has entries, and the result has to be shown for the filter that remains.
void CashScreen::showTotals()
{
    const bool any = !m_ledger->entries().isEmpty();
    m_body->showResults(any);
    m_balance->setText(TurkishFormat::formatMoney(m_ledger->balance()));
    GroundCard::ink(m_balance, CashColors::forAmount(m_ledger->balance()));
    m_income->setText(QStringLiteral("↓ Gelir\n") + TurkishFormat::formatMoney(m_ledger->income()));
    m_expense->setText(QStringLiteral("↑ Gider\n") +
                       TurkishFormat::formatMoney(m_ledger->expense()));
    // A single entry gives no trend worth drawing, so the card appears from the second one on.
    m_trendCard->setVisible(m_ledger->entries().size() >= 2);
    m_filters->setVisible(any);
    showExport();
    showTrend();
    showCategories();
    showFilterResult();
}

// Takes the largest day sum of both series together, so income and expense are drawn to one scale.
// If neither has a sum above zero, the label replaces the chart and drawing is skipped.
void CashScreen::showTrend()
{
    const LedgerModel::Trend trend = m_ledger->trend(QDate::currentDate());
    const double largest = std::max(*std::max_element(trend.income.begin(), trend.income.end()),
                                    *std::max_element(trend.expense.begin(), trend.expense.end()));
    m_chart->setVisible(largest > 0);
    m_noTrend->setVisible(largest <= 0);
    if (largest <= 0) {
        return;
    }
    const auto values = [](const std::array<double, LedgerModel::kTrendDays>& sums) {
        return QList<double>(sums.begin(), sums.end());
    };
    // The last argument lies a fifth above the largest day sum: a largest sum of 1000 gives 1200.
    TrendChart::show(m_chart,
                     {{values(trend.income), CashColors::income()},
                      {values(trend.expense), CashColors::expense()}},
                     largest * 1.2);
}

void CashScreen::showCategories()
{
    const QStringList categories = m_ledger->categories();
    // The selected category can vanish when its last entry is deleted. The member and the model's
    // filter are cleared together; otherwise the ledger would stay filtered by a category that has
    // no chip to switch it off.
    if (!m_category.isEmpty() && !categories.contains(m_category)) {
        m_category.clear();
        m_ledger->setCategory({});
    }
    // buttons() returns a copy of the list, so deleting while looping is fine, and a deleted
    // button leaves its group by itself. Deleting at once also frees the object names for the new
    // chips.
    for (QAbstractButton* chip : m_categoryChips->buttons()) {
        delete chip;
    }
    m_categoryRow->setVisible(!categories.isEmpty());
    // The empty string stands for "no category" and becomes the "Tümü" chip. It comes first and is
    // checked whenever m_category is empty.
    QStringList chips{QString()};
    chips.append(categories);
    for (const QString& category : chips) {
        auto* chip = namedButton(QStringLiteral("categoryChip_") + category, m_categoryRow,
                                 category.isEmpty() ? QStringLiteral("Tümü") : category);
        chip->setCheckable(true);
        chip->setChecked(category == m_category);
        m_categoryRow->layout()->addWidget(chip);
        m_categoryChips->addButton(chip);
        connect(chip, &QPushButton::clicked, this, [this, category] {
            // Choosing the selected category again clears the filter.
            m_category = category == m_category ? QString() : category;
            // An exclusive group refuses to uncheck its checked button directly. Clicking the
            // selected "Otel" again empties m_category, the name then matches "Tümü", and checking
            // that chip is what releases "Otel".
            for (QAbstractButton* other : m_categoryChips->buttons()) {
                other->setChecked(other->objectName() ==
                                  QStringLiteral("categoryChip_") + m_category);
            }
            m_ledger->setCategory(m_category);
            // Calling showTotals() here instead would rebuild the chips and delete the one whose
            // click is still being handled.
            showFilterResult();
        });
    }
}

// Brings the totals line, the list height and the "nothing found" text in line with the model. It
// must run after any change to the rows or filters, because the list does not adjust its own
// height.
void CashScreen::showFilterResult()
{
    const bool filtering = m_ledger->filtering();
    m_totals->setVisible(filtering);
    if (filtering) {
        QStringList head;
        // A chosen category takes precedence over the search text. With category "Yemek" and three
        // entries kept, the line starts "Yemek  ·  3 kayıt". With neither category nor search
        // text, only the count is shown.
        const QString label = !m_category.isEmpty()
                                  ? m_category
                                  : QStringLiteral("\"%1\"").arg(m_search->text().trimmed());
        if (!m_category.isEmpty() || !m_search->text().trimmed().isEmpty()) {
            head.append(label);
        }
        head.append(TurkishFormat::formatCount(m_ledger->keptCount()) + QStringLiteral(" kayıt"));
        // The head can hold typed search text, so it is escaped before the spans are added. A
        // search for "<b" would otherwise be read as markup.
        QString html = head.join(QStringLiteral("  ·  ")).toHtmlEscaped();
        if (m_ledger->keptExpense() > 0) {
            html += QStringLiteral("  <span style=\"color:%1\">Gider %2</span>")
                        .arg(CashColors::expense().name(),
                             TurkishFormat::formatMoney(m_ledger->keptExpense()));
        }
        if (m_ledger->keptIncome() > 0) {
            html += QStringLiteral("  <span style=\"color:%1\">Gelir %2</span>")
                        .arg(CashColors::income().name(),
                             TurkishFormat::formatMoney(m_ledger->keptIncome()));
        }
        m_totals->setText(html);
    }
    // With no rows there is no last row to measure, so the height is given as 0. The frame counts
    // twice, for the top and bottom edges.
    const int rows = m_ledger->rowCount();
    const bool nothing = rows == 0;
    // Rows of one size: the list takes the size of its last row (an entry) for every row.
    fitToRows(m_list, rows, nothing ? 0 : m_list->sizeHintForRow(rows - 1),
              2 * m_list->frameWidth());
    m_list->setVisible(!nothing);
    m_nothing->setVisible(nothing);
    if (nothing) {
        const int type = m_type->checkedId();
        // The last text also results for an empty book with "Tümü" chosen, but showTotals() has
        // then already told the page body that there are no results.
        m_nothing->setText(filtering ? QStringLiteral("Bu aramaya/kategoriye uyan kayıt yok.")
                           : type == LedgerModel::IncomeOnly ? QStringLiteral("Gelir kaydı yok.")
                                                             : QStringLiteral("Gider kaydı yok."));
    }
}

// take() runs while the arguments are evaluated, so the entry has left the model before
// removeTaken() starts. The callbacks put the same entry back into the model and refresh the
// figures, without reading the book again.
void CashScreen::swipeDelete(qint64 entryId)
{
    // Taken back or failed, the entry comes back while the screen is still shown.
    UndoableDeletion::removeTaken<CashEntry>(
        this, m_ledger->take(entryId), kDeletePrefix, &CashOperations::deleteEntry,
        QStringLiteral("Hareket silindi"),
        [this](const CashEntry& entry) { m_ledger->putBack(entry); }, [this] { showTotals(); });
}

void CashScreen::openRow(const QModelIndex& index)
{
    // Rows without an entry are ignored. The entry is copied into the coroutine's parameter, so a
    // reload that replaces the model's entries cannot change it while the dialog is open.
    if (const CashEntry* entry = m_ledger->entryAt(index.row())) {
        showEntryDialog(*entry, entry->isIncome);
    }
}

// Handles both a new and an existing entry: gathers the choices, runs the dialog, saves, and then
// reloads or asks about deletion. forcedIncome matters only for a new entry, as an existing one
// keeps its own type.
QCoro::Task<> CashScreen::showEntryDialog(std::optional<CashEntry> existing, bool forcedIncome)
{
    // The screen can be closed while the coroutine is suspended. This pointer is checked after the
    // projects are read, before members are used again, and once more before the deletion
    // question.
    const QPointer<QWidget> self(this);
    // Only a new entry is linked to a person, and only where the table offers it.
    CashEntryDialog::Choices choices;
    QList<Employee>& persons = choices.persons;
    if (!existing && ClientOffers::offers(QStringLiteral("kasa.kisiBaglantisi"))) {
        persons = Employee::traders(m_state.employees());
        TurkishText::sortBy(persons, &Employee::fullName);
        // Passes on why the persons could not be read, so the dialog can tell that apart from an
        // empty list.
        choices.personsFailure = m_state.personsUnreadReason().value_or(QString());
    }
    try {
        choices.projects = co_await readBeforeAsking(self, CashOperations::projects());
    } catch (...) {
        // The entry is still written without them; the field says why it offers none.
        choices.projects.clear();
        choices.projectsFailure = friendlyError(std::current_exception());
    }
    if (!isStillShown(self)) {
        co_return;
    }
    CashEntry entry;
    if (existing) {
        entry = *existing;
    } else {
        entry.bookId = m_book.id.value_or(0);
        entry.isIncome = forcedIncome;
        entry.ts = Clock::nowMs();
    }
    auto* dialog = new CashEntryDialog(entry, !existing, choices, this);
    bool deleteRequested = false;
    // The flag lives in this coroutine's frame and is captured by reference, so the frame must
    // still exist when the dialog finishes. It does while writeFromDialog() is being awaited
    // below.
    connect(dialog, &QDialog::finished, dialog, [&deleteRequested](int result) {
        deleteRequested = result == CashEntryDialog::kDeleteRequested;
    });
    using Typed = std::pair<CashEntry, std::optional<qint64>>;
    // Holds an id only after a successful save. The entry and the person's id travel as one pair
    // because the dialog's result is passed on as a single value.
    const std::optional<qint64> stored = co_await writeFromDialog<qint64, Typed>(
        this, dialog,
        [dialog] { return std::optional(Typed(dialog->record(), dialog->personId())); },
        [](Typed typed) { return CashOperations::saveEntry(typed.first, typed.second); });
    if (stored) {
        co_await load();
    } else if (deleteRequested && existing && isStillShown(self)) {
        // Uses the entry as it was opened, not what was typed in the dialog, so the question shows
        // the stored amount and note.
        co_await confirmDeleteEntry(*existing);
    }
}

// Not a coroutine itself: it returns the task of confirmThenReload(), and its parameter is gone by
// the time that task resumes. The id is therefore copied into the lambda. An expense with the note
// "Otel" is asked about as "Gider: ", its amount, then "(Otel)". Unlike swipeDelete(), this path
// asks first and offers no undo.
QCoro::Task<> CashScreen::confirmDeleteEntry(CashEntry entry)
{
    QString text = (entry.isIncome ? QStringLiteral("Gelir") : QStringLiteral("Gider")) +
                   QStringLiteral(": ") + TurkishFormat::formatMoney(entry.amount);
    if (!entry.note.isEmpty()) {
        text += QStringLiteral(" (") + entry.note + QLatin1Char(')');
    }
    return confirmThenReload(
        this, {QStringLiteral("Silinsin mi?"), text, QStringLiteral("Sil")},
        [id = entry.id.value_or(0)] { return CashOperations::deleteEntry(id); },
        [this] { return load(); });
}

void CashScreen::showExport()
{
    // Index 0 is the ledger, the first tab added. The test uses all entries rather than the
    // visible rows, so a filter that matches nothing does not hide the export.
    m_export->setVisible(m_tabs->currentIndex() == 0 && !m_ledger->entries().isEmpty());
}
