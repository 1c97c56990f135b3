/*
 * Builds the approval list page and runs its writes. Loading fills the requests, cash books and
 * projects held here, and the current filter key decides which of those requests reach the model
 * behind the list. The dialogs open without blocking; an accepted one hands its answer to a write
 * that is followed by a reload. A dialog is kept past its own close until that write ends, so a
 * failed write can bring it back with the answer still in it.
 */
#include "screens/onay/onay_talepleri_screen.h"

#include <QPointer>

#include "operations/client_offers.h"
#include "providers/app_state.h"
#include "screens/onay/new_onay_talebi_dialog.h"
#include "screens/onay/onay_decision_dialog.h"
#include "screens/onay/onay_talebi_card_delegate.h"
#include "screens/onay/onay_talebi_texts.h"
#include "utils/friendly_error.h"
#include "widgets/floating_action_button.h"
#include "widgets/still_shown.h"
#include "widgets/write_feedback.h"

namespace {

// A filter key with its visible text. The chip's position in onayChips() is also its integer id in
// the frame.
struct OnayChip {
    QString key;
    QString text;
};

const QList<OnayChip>& onayChips()
{
    // Built once, at the first call. Reordering the entries renumbers the chips: 0 is all, 1
    // pending, 2 approved, 3 refused.
    static const QList<OnayChip> chips{
        {OnayTalebiTexts::kAll, QStringLiteral("Tümü")},
        {OnayTalebiTexts::kPending, QStringLiteral("Bekleyen")},
        {OnayTalebiTexts::kApproved, QStringLiteral("Onaylanan")},
        {OnayTalebiTexts::kRejected, QStringLiteral("Reddedilen")},
    };
    return chips;
}

// Once `write` of `dialog`'s answer ends: the dialog again as typed when it failed (its snack
// said why) and `screen` is still shown, else the dialog goes.
QCoro::Task<> showAgainUnlessStored(QPointer<QWidget> screen, QPointer<QDialog> dialog,
                                    QCoro::Task<bool> write)
{
    // Either widget can be destroyed during this wait, which is why both are held as QPointer and
    // tested afterwards.
    const bool stored = co_await std::move(write);
    if (!stored && isStillShown(screen) && dialog) {
        dialog->open();
    } else if (dialog) {
        dialog->deleteLater();
    }
}

}  // namespace

// The order matters: the model exists before the frame that shows it, the frame before its chips,
// delegate and opener, and finish() comes after all of them are attached.
OnayTalepleriScreen::OnayTalepleriScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Onay Talepleri"), parent),
      m_state(state),
      m_viewer(ApprovalOperations::viewer()),
      m_filter(OnayTalebiTexts::kAll)
{
    setObjectName(QStringLiteral("onayTalepleriScreen"));
    // The column functions look names up at each call instead of storing a text, so a person's or
    // project's name that arrives later can appear without new requests.
    m_model = new RecordTableModel<OnayTalebi>(
        {{QStringLiteral("Talep"), [this](const OnayTalebi& talep) { return titleOf(talep); }},
         {QStringLiteral("Ayrıntı"),
          [this](const OnayTalebi& talep) {
              return OnayTalebiTexts::subtitle(talep, m_projectNames);
          }}},
        this);
    // The bottom margin is the floating button's height plus 24, to keep the button off the last
    // card. Where the client does not offer a new request, an empty function is passed as `add`.
    m_frame = new ListScreenFrame(
        this, body(), m_model, m_model,
        {.subtitle = QStringLiteral("Avans, harcama ve izin taleplerini onayla"),
         .head = ListScreenFrame::Head::subtitleOnly,
         .margins = {16, 4, 16, FloatingActionButton::kHeight + 24},
         .failure = {QStringLiteral("onayError"), QStringLiteral("cloud_off"),
                     ListRead::Wording::sentence, QStringLiteral("Erişilemedi"),
                     ListRead::Later::snack},
         // A decision books cash, advances and leave in one write; the requests' table names it.
         .tables = {QStringLiteral("onay_talepleri")},
         .load = [this] { load(); },
         .listName = QStringLiteral("onayList"),
         .emptyIcon = QStringLiteral("approval"),
         .emptyText = m_viewer.patron
                          ? QStringLiteral("Çalışanların avans/harcama talepleri burada görünür.")
                          : QStringLiteral("\"Yeni Talep\" ile avans ya da harcama talebi "
                                           "oluşturabilirsin."),
         .emptyName = QStringLiteral("onayEmpty"),
         .add = ClientOffers::offers(QStringLiteral("onay.yeniTalep"))
                    ? std::function<void()>([this] { openNewRequest(); })
                    : std::function<void()>(),
         .addText = QStringLiteral("Yeni Talep"),
         .addName = QStringLiteral("onayNewFab")});

    QList<ListScreenFrame::Chip> chips;
    for (int i = 0; i < onayChips().size(); ++i) {
        chips.append({i, onayChips()[i].text, QStringLiteral("onayFilter_") + onayChips()[i].key});
    }
    // The chosen chip is found from m_filter at each call, so a key set through setFilterKey() is
    // reflected too. A key that belongs to no chip gives -1.
    m_frame->addChips(chips, [this] {
        for (int i = 0; i < onayChips().size(); ++i) {
            if (onayChips()[i].key == m_filter) {
                return i;
            }
        }
        return -1;
    });
    // value() returns a default chip for an id outside the list; its empty key then keeps every
    // request.
    connect(m_frame, &ListScreenFrame::chipChosen, this,
            [this](int key) { setFilterKey(onayChips().value(key).key); });

    // A view does not own its delegate, so the list is passed as the parent that deletes it.
    m_frame->list()->setItemDelegate(new OnayTalebiCardDelegate(
        [this](const QModelIndex& index) { return m_model->recordAt(index); }, m_frame->list()));
    m_frame->opensWith<OnayTalebi>([this](const OnayTalebi& talep) { openDecision(talep); });
    // Names of persons arrive with AppState's loads.
    m_frame->repaintOn(&m_state, &AppState::changed);
    m_frame->finish();
}

QString OnayTalepleriScreen::titleOf(const OnayTalebi& talep) const
{
    return OnayTalebiTexts::title(talep, m_state.personName(talep.employeeId));
}

void OnayTalepleriScreen::setFilterKey(const QString& key)
{
    // The key is stored before the refresh because the chip callback reads it. Nothing is loaded
    // again: the rows are picked from the requests already held, so switching chips needs no read.
    m_filter = key;
    m_model->setRows(OnayTalebiTexts::filtered(m_requests, m_filter));
    m_frame->refresh();
}

QCoro::Task<> OnayTalepleriScreen::load()
{
    co_await m_frame->read<ApprovalOperations::Loaded>(
        ApprovalOperations::load(), [this](ApprovalOperations::Loaded loaded) {
            m_requests = std::move(loaded.requests);
            m_books = std::move(loaded.books);
            m_projects = std::move(loaded.projects);
            // Emptied first, so a project missing from the new load leaves no old name behind. The
            // names must be complete before setRows(), since the details column looks them up. A
            // project without an id cannot be referred to and is skipped.
            m_projectNames.clear();
            for (const Project& project : m_projects) {
                if (project.id) {
                    m_projectNames.insert(*project.id, project.name);
                }
            }
            // The current filter is applied to the new requests, so a reload after a write keeps
            // the chosen chip.
            m_model->setRows(OnayTalebiTexts::filtered(m_requests, m_filter));
        });
}

NewOnayTalebiDialog* OnayTalepleriScreen::openNewRequest()
{
    auto* dialog =
        new NewOnayTalebiDialog(m_state.employees(), m_projects, m_viewer.employeeId, window());
    dialog->showPersonsUnread(m_state.personsUnreadReason());
    // The dialog is given the window and not this page, so it may outlast the page; the handler
    // tests this pointer before it calls send().
    const QPointer<OnayTalepleriScreen> self(this);
    connect(dialog, &QDialog::finished, dialog, [self, dialog](int result) {
        const std::optional<OnayTalebi> talep =
            result == QDialog::Accepted && self ? dialog->request() : std::nullopt;
        if (talep) {
            // The dialog is not deleted here, because a failed write opens it again. Its next
            // close emits finished() once more and comes through this same handler, so a corrected
            // request can be sent.
            showAgainUnlessStored(self.data(), dialog, self->send(*talep));
        } else {
            dialog->deleteLater();
        }
    });
    dialog->open();
    return dialog;
}

// Returns null when nothing was opened. A request without an id is turned away as well, since the
// decision is written by id.
OnayDecisionDialog* OnayTalepleriScreen::openDecision(const OnayTalebi& talep)
{
    // Only the owner's view decides, and only what is still pending.
    if (!m_viewer.decides || !ClientOffers::writable(QStringLiteral("onay.karar")) ||
        !talep.isPending() || !talep.id) {
        return nullptr;
    }
    auto* dialog = new OnayDecisionDialog(talep, m_books, window());
    const QPointer<OnayTalepleriScreen> self(this);
    connect(dialog, &QDialog::finished, dialog, [self, dialog](int result) {
        if (result == QDialog::Accepted && self) {
            showAgainUnlessStored(self.data(), dialog,
                                  self->decide(dialog->request().id.value_or(0), dialog->decision(),
                                               dialog->bookId(), dialog->reason()));
        } else {
            dialog->deleteLater();
        }
    });
    dialog->open();
    return dialog;
}

// Passes the reload as a function, so that it does not start before the write. The result tells
// showAgainUnlessStored() whether the dialog can go.
QCoro::Task<bool> OnayTalepleriScreen::send(OnayTalebi talep)
{
    return doneThenReload(
        this, ApprovalOperations::file(std::move(talep)), [this] { return load(); },
        QStringLiteral("Talep gönderilemedi: "));
}

QCoro::Task<bool> OnayTalepleriScreen::decide(qint64 id, OnayDurumu durum,
                                              std::optional<qint64> bookId,
                                              std::optional<QString> reason)
{
    // Taken before the wait, because the page may be gone when the write ends and load() uses its
    // members.
    const QPointer<QWidget> self(this);
    // Filled in while the write runs and read after it, so it has to live in this coroutine until
    // the task has ended.
    bool movedOn = false;
    // Named before it is awaited, as GCC 12 wants of a task made from moved arguments.
    QCoro::Task<> deciding =
        notingMovedOn(ApprovalOperations::decide(id, durum, bookId, std::move(reason)), movedOn);
    const bool done = co_await doneThenReload(
        this, std::move(deciding), [this] { return load(); }, QStringLiteral("Hata: "));
    if (movedOn && isStillShown(self)) {
        // Decided meanwhile elsewhere: the snack said so, the card shows the decision that
        // stands, and the dialog does not ask again.
        co_await load();
        // True even though this decision was not stored: false would make showAgainUnlessStored()
        // open the dialog again.
        co_return true;
    }
    co_return done;
}
