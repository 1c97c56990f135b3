/*
 * Shows the books as a list and leads to all that can be done with them. load() reads books and
 * balances together into the members, and fill() turns those into model rows and decides which
 * buttons show. Adding, editing, deleting and returning from a pushed page end in another load(),
 * while a transfer bumps the cash counter that onStateChanged() compares with the last one seen.
 * The add shortcut is registered in the constructor and must be taken back in the destructor.
 */
#include "screens/cash/cash_books_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "operations/cash_operations.h"
#include "operations/client_offers.h"
#include "providers/app_state.h"
#include "screens/cash/book_dialog.h"
#include "screens/cash/cash_screen.h"
#include "screens/cash/transfer_dialog.h"
#include "screens/recurring/recurring_rules_screen.h"
#include "services/app_shortcut_registry.h"
#include "theme/material_icons.h"
#include "utils/turkish_format.h"
#include "widgets/cash_colors.h"
#include "widgets/empty_state.h"
#include "widgets/floating_action_button.h"
#include "widgets/list_page_body.h"
#include "widgets/page_title_bar.h"
#include "widgets/popup_actions.h"
#include "widgets/push_then_reload.h"
#include "widgets/spotlight_target.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"
#include "widgets/write_from_dialog.h"

namespace {

constexpr int kBadgeSize = 28;

// "<name>\nBakiye: <balance>", a bank account's bank and IBAN after the balance.
QString bookText(const CashBook& book, double balance)
{
    QStringList parts{QStringLiteral("Bakiye: ") + TurkishFormat::formatMoney(balance)};
    if (book.isBank) {
        // A bank account's name or IBAN left empty is left out.
        parts << book.bankName << book.iban;
        // A null QString equals an empty one, so this drops both kinds. With a bank name but no
        // IBAN the line keeps two parts, balance and bank, and join() leaves no separator dangling
        // at the end.
        parts.removeAll(QString());
    }
    return book.name + QLatin1Char('\n') + parts.join(QStringLiteral("  ·  "));
}

// Both reads travel as one value. If the second one throws, no BooksRead comes out, so new books
// are never paired with the balances of an earlier read.
struct BooksRead {
    QList<CashBook> books;
    QMap<qint64, double> balances;
};

QCoro::Task<BooksRead> readBooks()
{
    BooksRead read;
    read.books = co_await CashOperations::books();
    read.balances = co_await CashOperations::balances();
    co_return read;
}

}  // namespace

CashBooksScreen::CashBooksScreen(AppState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("cashBooksScreen"));
    QVBoxLayout* layout = PageTitleBar::column(QStringLiteral("Kasa"), this);
    auto* subtitle = new QLabel(QStringLiteral("Kasa ve banka hesap hareketleri"), this);
    subtitle->setContentsMargins(16, 0, 16, 0);
    layout->addWidget(subtitle);

    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(16, 0, 16, 0);
    m_transfer = namedButton(QStringLiteral("transferButton"), this, QStringLiteral("Virman"));
    m_transfer->setToolTip(QStringLiteral("Virman (Kasalar Arası Transfer)"));
    m_recurring = namedButton(QStringLiteral("recurringButton"), this,
                              QStringLiteral("Tekrarlayan İşlemler"));
    m_recurring->setToolTip(QStringLiteral("Tekrarlayan İşlemler"));
    actions->addStretch();
    actions->addWidget(m_transfer);
    actions->addWidget(m_recurring);
    layout->addLayout(actions);
    // The lambda drops the returned task. A QCoro task starts when called and runs on without
    // being awaited, so nothing here waits for the dialog.
    connect(m_transfer, &QPushButton::clicked, this, [this] { showTransferDialog(); });
    connect(m_recurring, &QPushButton::clicked, this, &CashBooksScreen::openRecurring);

    // A failed first read takes the page; a later one is a snack over the books shown.
    m_body = new ListPageBody(
        this, {},
        {.name = QStringLiteral("cashBooksError"), .later = ListRead::Later::snackOverContent});
    m_body->read()->setRetry([this] { load(); });
    layout->addWidget(m_body, 1);
    auto* firstBook =
        namedButton(QStringLiteral("firstBookButton"), nullptr, QStringLiteral("İlk kasayı aç"));
    connect(firstBook, &QPushButton::clicked, this, [this] { addOrEdit(std::nullopt); });
    auto* empty = new EmptyState(
        QStringLiteral("account_balance_wallet"), QStringLiteral("Henüz kasa yok"),
        QStringLiteral("Her yer/iş için ayrı kasa ya da banka hesabı aç (ör. Balıkesir, İstanbul, "
                       "Ziraat). Her biri kendi gelir-giderini ve bakiyesini tutar."),
        firstBook, m_body->results(), QStringLiteral("cashBooksEmpty"));

    // The model works on book and balance pairs, and each role is computed from its row when the
    // view asks. Text, colour, icon and tooltip therefore need no update of their own: setRows()
    // with new pairs is enough.
    m_model = new RowListModel<std::pair<CashBook, double>>(
        {{Qt::DisplayRole,
          [](const auto& row) { return QVariant(bookText(row.first, row.second)); }},
         {Qt::ForegroundRole,
          [](const auto& row) { return QVariant(CashColors::forAmount(row.second)); }},
         {Qt::DecorationRole,
          [](const auto& row) {
              return QVariant(QIcon(
                  MaterialIcons::pixmap(row.first.isBank ? QStringLiteral("account_balance")
                                                         : QStringLiteral("account_balance_wallet"),
                                        CashColors::forAmount(row.second), kBadgeSize)));
          }},
         {Qt::ToolTipRole,
          [](const auto& row) {
              return QVariant(row.first.isBank ? QStringLiteral("Banka Hesabı")
                                               : QStringLiteral("Nakit Kasa"));
          }}},
        this);
    m_list = new QListView(m_body->results());
    m_list->setObjectName(QStringLiteral("cashBookList"));
    m_list->setModel(m_model);
    m_list->setUniformItemSizes(true);
    m_list->setSpacing(4);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view emits customContextMenuRequested only under this policy; without it openMenu()
    // would not be called.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_body->setResults(m_list, empty);
    connect(m_list, &QListView::activated, this, &CashBooksScreen::openBook);
    connect(m_list, &QListView::clicked, this, &CashBooksScreen::openBook);
    connect(m_list, &QListView::customContextMenuRequested, this, &CashBooksScreen::openMenu);

    auto* fab =
        new FloatingActionButton(QStringLiteral("add"), QStringLiteral("Yeni Kasa/Hesap"), this);
    fab->setObjectName(QStringLiteral("kasa-add-fab"));
    SpotlightTarget::mark(fab, fab->objectName());
    // Clear of the window's edges, so the whole button shows.
    auto* fabRow = new QHBoxLayout;
    fabRow->setContentsMargins(16, 8, 16, 16);
    fabRow->addStretch();
    fabRow->addWidget(fab);
    layout->addLayout(fabRow);
    connect(fab, &QPushButton::clicked, this, [this] { addOrEdit(std::nullopt); });

    AppShortcutRegistry::registerAddNew(this, [this] { addOrEdit(std::nullopt); });
    connect(&m_state, &AppState::changed, this, &CashBooksScreen::onStateChanged);
    // Noted before the first read, so a cash change that arrives later differs from it and causes
    // another load.
    m_seenRevision = m_state.cashRevision();
    fill();
    // Waits for the event loop, so the constructor has returned before the first read starts. With
    // `this` as context the call is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [this] { load(); });
}

CashBooksScreen::~CashBooksScreen()
{
    AppShortcutRegistry::unregisterAddNew(this);
}

bool CashBooksScreen::isLoading() const
{
    return m_body->isLoading();
}

// Reads everything again and redraws. The lambda moves the result into the members, and fill()
// follows only when run() reports true, since it touches the widgets.
QCoro::Task<> CashBooksScreen::load()
{
    const bool shown =
        co_await m_body->read()->run<BooksRead>(this, readBooks(), [this](BooksRead read) {
            m_books = std::move(read.books);
            m_balances = std::move(read.balances);
        });
    if (shown) {
        fill();
    }
}

// Brings the whole page in line with the members and the loading state; it reads nothing itself. A
// transfer needs a source and a target, so its button takes at least two books, while recurring
// entries need one. Both also depend on what ClientOffers allows.
void CashBooksScreen::fill()
{
    const bool loading = m_body->isLoading();
    m_transfer->setVisible(!loading && m_books.size() >= 2 &&
                           ClientOffers::offers(QStringLiteral("kasa.virman")));
    m_recurring->setVisible(!loading && !m_books.isEmpty() &&
                            ClientOffers::offers(QStringLiteral("kasa.tekrarlayanIslemler")));
    // Returns before the model is touched, so the rows of the last read stay in it while the next
    // one runs.
    if (loading) {
        m_body->showLoading();
        return;
    }
    QList<std::pair<CashBook, double>> rows;
    for (const CashBook& book : m_books) {
        // A book missing from the balance map counts as 0.0, which bookText() prints as a zero
        // balance and forAmount() paints in the income colour.
        rows.append({book, m_balances.value(book.id.value_or(0), 0.0)});
    }
    m_model->setRows(std::move(rows));
    m_body->showResults(!m_books.isEmpty());
}

// AppState::changed alone does not say that cash moved, so the counter decides. With 4 seen and 4
// now, nothing happens; with 5 now, 5 is stored and one load is queued. Storing it before the load
// keeps a further signal with the same 5 from queueing a second one.
void CashBooksScreen::onStateChanged()
{
    if (m_state.cashRevision() == m_seenRevision) {
        return;
    }
    m_seenRevision = m_state.cashRevision();
    QTimer::singleShot(0, this, [this] { load(); });
}

// Without a book the dialog starts empty and addBook is the write; with one, updateBook is. `book`
// is a by-value parameter, so it lives in the coroutine frame, and BookDialog takes its own copy
// from the pointer.
QCoro::Task<> CashBooksScreen::addOrEdit(std::optional<CashBook> book)
{
    auto* dialog = new BookDialog(book ? &*book : nullptr, this);
    co_await addOrEditFromDialogThenReload<qint64, CashBook>(
        this, dialog, book.has_value(), [dialog] { return std::optional(dialog->record()); },
        &CashOperations::updateBook, &CashOperations::addBook, [this] { return load(); });
}

// Not a coroutine itself: it returns the task of confirmThenReload(), and `book` is gone once it
// returns. The deletion therefore captures the id by value; a reference to `book` would dangle by
// the time the user answers.
QCoro::Task<> CashBooksScreen::deleteBook(CashBook book)
{
    // Runs the deletion, shows its failure, then reads the books again while still shown.
    return confirmThenReload(
        this,
        {book.name + QStringLiteral(" silinsin mi?"),
         QStringLiteral("Bu kasa ve içindeki tüm gelir-gider hareketleri kalıcı "
                        "silinecek."),
         QStringLiteral("Sil")},
        [id = book.id.value_or(0)] { return CashOperations::deleteBook(id); },
        [this] { return load(); });
}

QCoro::Task<> CashBooksScreen::showTransferDialog()
{
    using Transfer = TransferDialog::Transfer;
    auto* dialog = new TransferDialog(m_books, this);
    const bool done = co_await writeFromDialog<Transfer>(
        this, dialog, [dialog] { return std::optional(dialog->transfer()); },
        [](Transfer t) {
            return CashOperations::transfer(t.sourceBookId, t.targetBookId, t.amount, t.note, t.ts);
        });
    // Unlike addOrEdit() this does not call load(). It bumps the counter instead, and
    // onStateChanged() reads the books again once cashRevision() has moved.
    if (done) {
        m_state.bumpCash();
    }
}

void CashBooksScreen::openBook(const QModelIndex& index)
{
    if (const auto* row = m_model->recordAt(index)) {
        pushThenReload(this, new CashScreen(m_state, row->first), [this] { load(); });
    }
}

void CashBooksScreen::openMenu(const QPoint& pos)
{
    // A click on the empty area below the rows gives an invalid index and no record, so no menu
    // opens.
    const auto* row = m_model->recordAt(m_list->indexAt(pos));
    if (!row) {
        return;
    }
    // Copied because the record belongs to the model, and a reload replaces its rows. The actions
    // keep this copy, whatever the list holds when one is chosen.
    const CashBook book = row->first;
    popupActions(this, QStringLiteral("cashBookMenu"),
                 {{QStringLiteral("Düzenle"), QStringLiteral("editBookAction"),
                   [this, book] { addOrEdit(book); }},
                  {QStringLiteral("Sil"), QStringLiteral("deleteBookAction"),
                   [this, book] { deleteBook(book); }}},
                 m_list->viewport()->mapToGlobal(pos));
}

void CashBooksScreen::openRecurring()
{
    pushThenReload(this, new RecurringRulesScreen(m_books), [this] { load(); });
}
