/*
 * Shows one person's account as a balance card, summary chips and a movement list, and starts the
 * dialogs and sheets that change it. load() brings movements, summary and reconciliations from the
 * database together, after which header, chips and list are drawn from the stored values. Entries
 * and reconciliations are written first and then followed by load() again. Deleting a movement
 * works the other way round: the model changes at once, the header is redrawn from it, and the
 * movement can still be put back.
 */
#include "screens/cari/cari_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <variant>

#include "operations/cari_operations.h"
#include "screens/cari/cari_colors.h"
#include "screens/cari/cari_entry_dialog.h"
#include "screens/cari/cari_movement_delegate.h"
#include "screens/cari/cari_movement_model.h"
#include "screens/cari/mutabakat_dialog.h"
#include "screens/cari/mutabakat_sheet.h"
#include "screens/cari/related_sheet.h"
#include "screens/cari/summary_chip.h"
#include "screens/projects/project_screen.h"
#include "screens/teklif/teklif_editor.h"
#include "services/export_service.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/confirm_question.h"
#include "widgets/destination_placeholder.h"
#include "widgets/edge_layout.h"
#include "widgets/empty_state.h"
#include "widgets/figure_label.h"
#include "widgets/flow_layout.h"
#include "widgets/hint_label.h"
#include "widgets/list_page_body.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/pdf_ready_sheet.h"
#include "widgets/progress_work.h"
#include "widgets/record_list_view.h"
#include "widgets/still_shown.h"
#include "widgets/undoable_deletion.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"
#include "widgets/write_from_dialog.h"

namespace {

// swipeDelete and load must use the same prefix: the first files a waiting deletion under it, the
// second looks there for movements to leave out.
const QString kDeletePrefix = QStringLiteral("carihareket_");
// The style's room around a page's column, as the account page has always had it.
const QMargins kColumnMargins(9, 9, 9, 9);

}  // namespace

CariScreen::CariScreen(Employee person, AppState* state, QWidget* parent)
    : QWidget(parent), m_person(std::move(person)), m_state(state)
{
    setObjectName(QStringLiteral("cariScreen"));
    auto* layout = edgeColumn(this);
    auto* bar = new PageTitleBar(m_person.fullName, this);
    const QColor text = palette().text().color();
    m_reconcileAction = headToolButton(QStringLiteral("mutabakatAction"),
                                       QStringLiteral("handshake"), {}, bar, text);
    m_reconcileAction->setText(QStringLiteral("Mutabakat"));
    m_reconcileAction->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_statementAction = headToolButton(QStringLiteral("statementAction"),
                                       QStringLiteral("picture_as_pdf"), {}, bar, text);
    m_statementAction->setText(QStringLiteral("Cari ekstre PDF"));
    m_statementAction->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Stays hidden until showHeader finds a movement to put into a statement.
    m_statementAction->hide();
    bar->addEnd(m_reconcileAction);
    bar->addEnd(m_statementAction);
    layout->addWidget(bar);
    connect(m_reconcileAction, &QToolButton::clicked, this, &CariScreen::showMutabakatSheet);
    connect(m_statementAction, &QToolButton::clicked, this, [this] { exportPdf(); });

    // A failed first read takes the page; a later one is a snack over the account shown.
    m_body = new ListPageBody(
        this, kColumnMargins,
        {.name = QStringLiteral("cariError"), .later = ListRead::Later::snackOverContent});
    m_body->read()->setRetry([this] { load(); });
    QWidget* content = m_body->content();
    QVBoxLayout* column = m_body->column();

    m_card = new QFrame(content);
    m_card->setObjectName(QStringLiteral("cariBalanceCard"));
    auto* cardLayout = paddedColumn(m_card, QMargins(16, 14, 16, 14));
    m_balanceLabel = namedLabel(QStringLiteral("cariBalanceLabel"), m_card);
    m_balanceValue = figureLabel(QStringLiteral("cariBalance"), m_card);
    cardLayout->addWidget(m_balanceLabel);
    cardLayout->addWidget(m_balanceValue);
    auto* buttons = new QHBoxLayout;
    auto* addDebt = namedButton(QStringLiteral("addDebt"), m_card, QStringLiteral("Borç Ekle"),
                                MaterialIcons::icon(QStringLiteral("add"), text, 18));
    // The same kind of movement is worded by role: a customer's payment is collected, a supplier's
    // is paid out.
    auto* addPayment =
        namedButton(QStringLiteral("addPayment"), m_card,
                    customer() ? QStringLiteral("Tahsilat Ekle") : QStringLiteral("Ödeme Ekle"),
                    MaterialIcons::icon(QStringLiteral("remove"), text, 18));
    buttons->addWidget(addDebt);
    buttons->addWidget(addPayment);
    cardLayout->addLayout(buttons);
    column->addWidget(m_card);
    connect(addDebt, &QPushButton::clicked, this,
            [this] { showEntryDialog(CariHareketTuru::borc); });
    connect(addPayment, &QPushButton::clicked, this,
            [this] { showEntryDialog(CariHareketTuru::odeme); });

    m_chips = new QWidget(content);
    m_chips->setObjectName(QStringLiteral("cariSummaryChips"));
    new FlowLayout(m_chips, 0, 8, 8);
    column->addWidget(m_chips);

    auto* empty = new EmptyState(
        QStringLiteral("account_balance_wallet"), QStringLiteral("Henüz hareket yok"),
        (customer() ? QStringLiteral("Kestiğiniz faturayı")
                    : QStringLiteral("Aldığınız faturayı")) +
            QStringLiteral(" \"Borç Ekle\" ile, tahsilat/ödemeyi diğer butonla kaydedin."),
        nullptr, m_body->results(), QStringLiteral("cariEmpty"));
    m_model = new CariMovementModel(customer(), this);
    auto* list = new RecordListView(m_body->results());
    list->setObjectName(QStringLiteral("cariMovementList"));
    list->setModel(m_model);
    list->setItemDelegate(new CariMovementDelegate(list));
    // The movement the Delete key takes shows as chosen.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_body->setResults(list, empty);
    // An index that gives no record is ignored, so the key does nothing when no movement is
    // chosen.
    list->addDeleteAction(QStringLiteral("cariDeleteAction"), [this](const QModelIndex& index) {
        if (const CariMovementRow* row = m_model->recordAt(index)) {
            swipeDelete(row->movement.id.value_or(0));
        }
    });
    // Chooses between list and empty state as the model changes, so taking out the last movement
    // or putting it back needs no new read.
    ListPageBody::refreshOn(m_model, this,
                            [this] { m_body->showResults(m_model->rowCount() > 0); });
    layout->addWidget(m_body, 1);
    // Puts the first read off until the event loop runs, when the constructor is done. With this
    // screen as the context, the call is dropped if the screen is destroyed before then.
    QTimer::singleShot(0, this, [this] { load(); });
}

// Any role other than "musteri" is treated as a supplier throughout the screen.
bool CariScreen::customer() const
{
    return m_person.role == QLatin1String("musteri");
}

double CariScreen::balance() const
{
    return m_model->balance();
}

bool CariScreen::isLoading() const
{
    return m_body->isLoading();
}

// The callback only stores what was read; the widgets are redrawn after the wait. It is also the
// reload handed to the writes below, so it must be able to run any number of times over an account
// already shown.
QCoro::Task<> CariScreen::load()
{
    const bool shown = co_await m_body->read()->run<CariOperations::Account>(
        this, CariOperations::account(m_person.id.value_or(0)),
        [this](CariOperations::Account account) {
            // A movement whose deletion still waits stays out until it has run or is taken back.
            UndoableDeletion::leaveOutWaiting(account.movements, kDeletePrefix);
            // The three parts are replaced in one go with nothing awaited between them, so the
            // screen never mixes figures from two reads.
            m_summary = std::move(account.summary);
            m_mutabakatlar = std::move(account.mutabakatlar);
            m_model->setMovements(std::move(account.movements));
        });
    // True does not mean that the read succeeded, which is why hasFailed is asked separately
    // below.
    if (shown) {
        // Reconciliations not read are no empty history, nor is an unread balance one to confirm.
        m_reconcileAction->setVisible(!m_body->hasFailed());
        m_body->showResults(m_model->rowCount() > 0);
        showHeader();
        showSummary();
    }
}

// Takes the balance from the model and not from the summary, so it can be called after a deletion
// without a read. For a customer with debts of 1000 and payments of 1200 the balance is -200: the
// label reads "Fazla tahsilat" and the figure shows 200. A balance of exactly zero keeps the
// ordinary label.
void CariScreen::showHeader()
{
    const double balance = m_model->balance();
    const bool over = balance < 0;
    m_balanceLabel->setText(
        customer() ? (over ? QStringLiteral("Fazla tahsilat") : QStringLiteral("Alacağınız"))
                   : (over ? QStringLiteral("Fazla ödeme") : QStringLiteral("Borcunuz")));
    // The label already tells the direction, so the figure is shown without its sign.
    m_balanceValue->setText(TurkishFormat::formatMoney(std::fabs(balance)));
    const QColor tone = CariColors::forBalance(balance);
    const QColor fill = withAlpha(tone, 0.08);
    // The card's style sheet would reset a palette colour of its labels: the tone goes in it.
    m_card->setStyleSheet(QStringLiteral("#cariBalanceCard { background: %1; border-radius: 14px; }"
                                         "#cariBalanceLabel, #cariBalance { color: %2; }")
                              .arg(fill.name(QColor::HexArgb), tone.name()));
    // Follows the movements shown, so the button goes when the last one is deleted and returns
    // when it is put back.
    m_statementAction->setVisible(!m_model->movements().isEmpty());
}

// Builds the chips afresh from the stored summary on each call, in the fixed order below. A figure
// of zero, or a payment date that is not set, makes no chip.
void CariScreen::showSummary()
{
    // The chips are collected before the loop starts, so deleting them does not disturb it. They
    // go at once and not through deleteLater, or old and new chips with the same object names
    // would stand side by side for a while.
    for (QWidget* chip : m_chips->findChildren<SummaryChip*>(Qt::FindDirectChildrenOnly)) {
        delete chip;
    }
    // Hidden first and shown again by the first chip made, so a person without any figures has no
    // empty strip in the column.
    m_chips->setVisible(false);
    if (!m_summary) {
        return;
    }
    const CariSummary& s = *m_summary;
    // An empty tap makes a chip that only informs: the chip is told whether it can be clicked, and
    // no signal is connected.
    const auto chip = [this](const char* name, const QString& icon, const QString& label,
                             const QString& value, const QString& extra, const QColor& tone,
                             std::function<void()> tap) {
        auto* made = new SummaryChip(icon, label, value, extra, tone, tap != nullptr, m_chips);
        made->setObjectName(QString::fromLatin1(name));
        m_chips->layout()->addWidget(made);
        if (tap) {
            connect(made, &SummaryChip::clicked, this, tap);
        }
        m_chips->setVisible(true);
    };
    if (s.overdue > 0) {
        chip("chipOverdue", QStringLiteral("warning"), QStringLiteral("Vadesi Geçen"),
             TurkishFormat::formatMoney(s.overdue), {}, CariColors::kOverdue, nullptr);
    }
    if (s.dueThisWeek > 0) {
        chip("chipDueThisWeek", QStringLiteral("event"), QStringLiteral("Bu Hafta Vadesi Gelen"),
             TurkishFormat::formatMoney(s.dueThisWeek), {}, Shade::orange800, nullptr);
    }
    if (s.chequeCount > 0) {
        chip("chipCheques", QStringLiteral("receipt_long"), QStringLiteral("Bekleyen Çek/Senet"),
             TurkishFormat::formatMoney(s.chequeTotal),
             QString::number(s.chequeCount) + QStringLiteral(" adet"), Shade::teal700, nullptr);
    }
    if (s.lastPayment) {
        chip("chipLastPayment", QStringLiteral("history"),
             customer() ? QStringLiteral("Son Tahsilat") : QStringLiteral("Son Ödeme"),
             TurkishFormat::daysAgo(*s.lastPayment, Clock::now()), {}, Shade::grey700, nullptr);
    }
    if (s.openQuoteCount > 0) {
        chip("chipQuotes", QStringLiteral("request_quote"), QStringLiteral("Açık Teklifler"),
             QString::number(s.openQuoteCount), {}, Shade::orange800,
             [this] { showRelated(true); });
    }
    if (s.liveProjectCount > 0) {
        chip("chipProjects", QStringLiteral("construction"), QStringLiteral("Devam Eden Projeler"),
             QString::number(s.liveProjectCount), {}, Shade::indigo900,
             [this] { showRelated(false); });
    }
    if (s.pendingHakedis > 0) {
        chip("chipHakedis", QStringLiteral("pending_actions"), QStringLiteral("Bekleyen Hakediş"),
             TurkishFormat::formatMoney(s.pendingHakedis), {}, Shade::purple800, nullptr);
    }
}

// Opens the sheet behind the quotes chip when true, or the projects chip when false, and turns the
// chosen index into a page.
void CariScreen::showRelated(bool quotes)
{
    if (!m_summary) {
        return;
    }
    // A copy, because a load may replace m_summary while the sheet is open. The index chosen must
    // be looked up in the same lists the sheet was made from.
    const CariSummary summary = *m_summary;
    RelatedSheet* sheet = quotes ? RelatedSheet::forQuotes(summary.openQuotes, this)
                                 : RelatedSheet::forProjects(summary.liveProjects, this);
    connect(sheet, &RelatedSheet::chosen, this, [this, quotes, summary](int index) {
        if (quotes) {
            // value() gives a default-made quote for an index out of range, where at() would
            // assert. The project below is taken in the same way.
            const Teklif quote = summary.openQuotes.value(index);
            // The cast gives both branches one type, which the conditional operator needs for two
            // unrelated page classes.
            openPage(m_state ? static_cast<QWidget*>(new TeklifEditor(*m_state, quote))
                             : new DestinationPlaceholder(QStringLiteral("Teklif")));
        } else {
            const Project project = summary.liveProjects.value(index);
            openPage(m_state ? static_cast<QWidget*>(new ProjectScreen(*m_state, project))
                             : new DestinationPlaceholder(project.name));
        }
    });
    sheet->open();
}

void CariScreen::openPage(QWidget* page)
{
    PageStack::pushOver(this, page);
}

// Only the person's name is cleaned, as the other parts are fixed text and digits. The
// milliseconds keep statements made at different moments under different names.
QString CariScreen::statementFileName(const QString& fullName, qint64 ms)
{
    return QStringLiteral("Cari_") + ExportService::cleanFileName(fullName) + QLatin1Char('_') +
           QString::number(ms) + QStringLiteral(".pdf");
}

// take() removes the movement from the model and hands it to the deletion, which holds the record
// that putBack needs later. The balance is computed from the model, so the header has to be
// redrawn once the movements change.
void CariScreen::swipeDelete(qint64 movementId)
{
    // Taken back or failed, the movement comes back while the screen is still shown.
    UndoableDeletion::removeTaken<CariHareket>(
        this, m_model->take(movementId), kDeletePrefix, &CariOperations::deleteMovement,
        QStringLiteral("Hareket silindi"),
        [this](const CariHareket& movement) { m_model->putBack(movement); },
        [this] { showHeader(); });
}

// Runs in four steps: read the choices, ask in the dialog, write, then load again. The dialog
// takes its choices when it is made, so they must be there first; without them the method ends and
// nothing is asked.
QCoro::Task<> CariScreen::showEntryDialog(CariHareketTuru tur)
{
    const qint64 personId = m_person.id.value_or(0);
    std::optional<CariOperations::EntryChoices> offered = co_await awaitValue(
        this, readBeforeAsking(this, CariOperations::entryChoices(personId, tur)));
    if (!offered) {
        co_return;
    }
    // A payment through a book, or a movement of the account alone.
    using Typed = std::variant<CashEntry, CariHareket>;
    auto* dialog = new CariEntryDialog(tur, customer(), *offered, this);
    // Turns the dialog's fields into one of two records, and the type chosen here decides which
    // operation writes it.
    const auto read = [this, dialog, tur, personId]() -> std::optional<Typed> {
        // The time is taken when the fields are read and not when the dialog opens, and one value
        // serves both stamps of a movement, so they agree exactly.
        const qint64 now = Clock::nowMs();
        const std::optional<qint64> bookId = dialog->bookId();
        // Both conditions are needed: a debt never goes into a book, and a payment without a book
        // falls through to a plain movement.
        if (tur == CariHareketTuru::odeme && bookId) {
            // The third argument is true for a customer and false for a supplier, whose payments
            // move money in opposite directions.
            CashEntry payment(*bookId, dialog->amount(), customer(), dialog->note());
            payment.ts = now;
            payment.projectId = dialog->projectId();
            return payment;
        }
        CariHareket movement(personId, tur, dialog->amount(), dialog->note());
        movement.ts = now;
        movement.createdAt = now;
        movement.projectId = dialog->projectId();
        // Only a debt gets a due date and an invoice. On a payment both stay unset, whatever the
        // dialog holds.
        if (tur == CariHareketTuru::borc) {
            movement.dueDate = dialog->due();
            movement.documentId = dialog->invoiceId();
        }
        return movement;
    };
    // Captures the id by value and not the screen, so writing does not lean on the screen's
    // members. A book entry needs the id passed beside it, while a movement already got it when it
    // was made.
    const auto write = [personId](Typed typed) {
        return std::holds_alternative<CashEntry>(typed)
                   ? CariOperations::addPaymentIntoBook(std::get<CashEntry>(typed), personId)
                   : CariOperations::addMovement(std::get<CariHareket>(typed));
    };
    co_await writeFromDialogThenReload<qint64, Typed>(this, dialog, read, write,
                                                      [this] { return load(); });
}

// The sheet is given the reconciliations of the last load. A deletion gets the sheet passed along,
// so the question appears over it and the sheet can be closed afterwards.
void CariScreen::showMutabakatSheet()
{
    auto* sheet = new MutabakatSheet(m_mutabakatlar, this);
    connect(sheet, &MutabakatSheet::addRequested, this, [this] { showAddMutabakatDialog(); });
    connect(sheet, &MutabakatSheet::deleteRequested, this,
            [this, sheet](const CariMutabakat& mutabakat) {
                confirmDeleteMutabakat(sheet, mutabakat);
            });
    sheet->open();
}

// The record is taken by value because the coroutine keeps its own copy, while the reference the
// signal delivers need not outlive the emission.
QCoro::Task<> CariScreen::confirmDeleteMutabakat(QWidget* sheet, CariMutabakat mutabakat)
{
    // The question waits for its answer while events go on, so the screen or the sheet may be
    // destroyed meanwhile. The guarded pointers turn null in that case.
    const QPointer<QWidget> self(this);
    const QPointer<QWidget> shownSheet(sheet);
    const bool yes = confirmQuestion(
        sheet, QStringLiteral("Mutabakat kaydı silinsin mi?"),
        TurkishFormat::formatMoney(mutabakat.balance) +
            QStringLiteral(" bakiyeli mutabakat kaydı silinecek. Bu işlem geri alınamaz."),
        QStringLiteral("Sil"));
    // Must come before any member is used, since a yes may arrive when the screen is no longer
    // shown.
    if (!yes || !isStillShown(self)) {
        co_return;
    }
    // The sheet may have been closed on its own while the screen remained. If it is still open it
    // goes now, because its list was made with the record being deleted.
    if (shownSheet) {
        shownSheet->close();
    }
    const qint64 id = mutabakat.id.value_or(0);
    co_await writeThenReload(this, CariOperations::deleteMutabakat(id), [this] { return load(); });
}

// The balance and the time are fixed when the dialog opens, so the record starts from the balance
// the user saw on the card. The reader always returns a record, so unlike a reader that gives back
// nothing it never holds up the write.
QCoro::Task<> CariScreen::showAddMutabakatDialog()
{
    auto* dialog = new MutabakatDialog(m_person.id.value_or(0), balance(), Clock::now(), this);
    co_await writeFromDialogThenReload<CariMutabakat, CariMutabakat>(
        this, dialog, [dialog] { return std::optional(dialog->record()); },
        &CariOperations::addMutabakat, [this] { return load(); });
}

// Prints the movements in the model, so one whose deletion still waits is missing from the PDF
// just as it is from the list. Without a path no sheet is shown.
QCoro::Task<> CariScreen::exportPdf()
{
    const std::optional<QString> path = co_await awaitWithProgress(
        this, QStringLiteral("Cari ekstre hazırlanıyor..."), QStringLiteral("PDF hatası: "),
        CariOperations::saveStatement(m_person, m_model->movements(),
                                      statementFileName(m_person.fullName, Clock::nowMs())));
    if (path) {
        PdfReadySheet::showFor(this, QStringLiteral("Cari ekstre PDF hazır"), *path,
                               m_person.fullName + QStringLiteral(" cari ekstre"));
    }
}
