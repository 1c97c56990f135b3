/*
 * Shows one firm's crew as cards and carries out the changes to it. The constructor builds a table
 * model and a list frame around it, and the frame calls back into load, menuOf and showAddDialog.
 * Adding a member and turning the papers over write first and then run load again, so the list
 * shows what was stored; a deletion goes through the frame instead. The firm is a copy taken at
 * construction, and its id selects the crew that is read.
 */
#include "screens/taseron/taseron_screen.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "operations/client_offers.h"
#include "operations/taseron_operations.h"
#include "screens/cari/cari_screen.h"
#include "screens/taseron/taseron_add_dialog.h"
#include "screens/taseron/taseron_style.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/floating_action_button.h"
#include "widgets/list_screen_frame.h"
#include "widgets/page_stack.h"
#include "widgets/snack_bar.h"
#include "widgets/undoable_deletion.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"
#include "widgets/write_from_dialog.h"

namespace {

constexpr int kCrewBadgeSize = 40;
constexpr int kCrewFabMargin = 24;

// Centres a 26 pixel icon on a 40 pixel square: 40 / 2 - 13 = 7, which leaves 7 pixels free on
// each side. A change of the icon size has to change the 13 as well.
QPixmap crewBadge(const QString& icon, const QColor& tone)
{
    QPixmap pixmap(kCrewBadgeSize, kCrewBadgeSize);
    // A new pixmap holds undefined pixels, so it is cleared before the icon is drawn on it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.drawPixmap(kCrewBadgeSize / 2 - 13, kCrewBadgeSize / 2 - 13,
                       MaterialIcons::pixmap(icon, tone, 26));
    return pixmap;
}

}  // namespace

// The title is read from the firm before the firm is moved, because the base class is initialised
// ahead of the members. Both badges are drawn once here and shared by all rows.
TaseronScreen::TaseronScreen(Employee firm, AppState* state, QWidget* parent)
    : ShellPage(firm.fullName, parent),
      m_firm(std::move(firm)),
      m_state(state),
      m_complete(crewBadge(QStringLiteral("check_circle"), TaseronStyle::papersColor(true))),
      m_missing(crewBadge(QStringLiteral("warning"), TaseronStyle::papersColor(false)))
{
    setObjectName(QStringLiteral("taseronScreen"));
    const auto& theme = AppTheme::current();
    // The first column carries the name and, as its decoration, the badge picked from the member's
    // belgelerTam at the time the model is asked. That function captures this page, which is also
    // the model's parent.
    m_model = new RecordTableModel<TaseronCalisani>(
        {{QStringLiteral("Ad Soyad"),
          [](const TaseronCalisani& member) { return member.fullName; },
          {},
          Qt::AlignLeft | Qt::AlignVCenter,
          [this](const TaseronCalisani& member) {
              return QVariant(member.belgelerTam ? m_complete : m_missing);
          }},
         {QStringLiteral("Görev"), &TaseronScreen::subtitle},
         {QString(), [](const TaseronCalisani&) { return QString(); }}},
        this);

    // The load and add callbacks start a coroutine and drop its task; a QCoro task starts at once
    // and runs on without its handle.
    m_frame = new ListScreenFrame(
        this, body(), m_model, m_model,
        {.head = ListScreenFrame::Head::none,
         .selectable = false,
         .margins = {16, 8, 16, 8},
         .failure = {.name = QStringLiteral("taseronCrewError"),
                     .title = QStringLiteral("Ekip okunamadı")},
         .tables = {QStringLiteral("taseron_calisanlari")},
         .load = [this] { load(); },
         .listName = QStringLiteral("taseronCrewList"),
         .deleteActionName = QStringLiteral("taseronDeleteAction"),
         .emptyIcon = QStringLiteral("groups"),
         .emptyTitle = QStringLiteral("Çalışan yok"),
         .emptyText =
             QStringLiteral("\"Çalışan Ekle\" ile bu taşeronun sahadaki ekibini kaydedebilirsin."),
         .emptyName = QStringLiteral("taseronCrewEmpty"),
         .add = [this] { showAddDialog(); },
         .addText = QStringLiteral("Çalışan Ekle"),
         .addName = QStringLiteral("taseronAddFab"),
         .actionsNeedRead = true,
         .addKey = false});
    QVBoxLayout* column = m_frame->column();
    column->setSpacing(8);

    auto* account = variantButton(
        QStringLiteral("taseronAccountButton"), QStringLiteral("outlined"),
        m_frame->body()->content(), QStringLiteral("Cari Hesabı Aç"),
        MaterialIcons::icon(QStringLiteral("account_balance_wallet"), theme.scheme.primary, 18));
    account->setMinimumHeight(44);
    // The account lives on each machine: where the table hides it, there is no way in.
    account->setVisible(ClientOffers::offers(QStringLiteral("cari.hesap")));
    connect(account, &QPushButton::clicked, this, &TaseronScreen::openAccount);
    column->addWidget(account);

    RecordListView* list = m_frame->list();
    // Leaves room under the last card for the floating button and its margin, so that the card can
    // be scrolled clear of it.
    list->setBottomRoom(FloatingActionButton::kHeight + kCrewFabMargin);
    m_frame->paintsCardsWithMenu<TaseronCalisani>(
        QStringLiteral("taseronMemberMenu"),
        [this](const TaseronCalisani& member) { return menuOf(member); });
    // Registers how a member is deleted and what is said about it; remove() relies on this through
    // the frame's deleteOne.
    m_frame->deletesById<TaseronCalisani>(
        QStringLiteral("taseroncalisani_"), &TaseronOperations::remove,
        QStringLiteral("Çalışan silinemedi"), QStringLiteral("Çalışan silindi"), QString(),
        {UndoableDeletion::Placement::AtEnd, SnackBar::Duration::Persistent});
    m_frame->finish();
}

// Static and in need of the member alone, so the table model can hold it by address as the second
// column's text.
QString TaseronScreen::subtitle(const TaseronCalisani& member)
{
    return member.gorev.isEmpty() ? member.papersLabel()
                                  : member.gorev + QStringLiteral(" · ") + member.papersLabel();
}

bool TaseronScreen::isLoading() const
{
    return m_frame->isLoading();
}

QCoro::Task<> TaseronScreen::load()
{
    // A firm without an id asks for the crew of id 0. The signal is sent only when readRows
    // answers true, so a listener must not count on it after every load.
    if (co_await m_frame->readRows(TaseronOperations::crew(m_firm.id.value_or(0)))) {
        emit loaded();
    }
}

QList<PopupAction> TaseronScreen::menuOf(const TaseronCalisani& member)
{
    const auto& scheme = AppTheme::current().scheme;
    // The toggle keeps a copy of the whole member and the deletion just the id, so neither action
    // depends on the passed reference once the menu is open.
    const qint64 id = member.id.value_or(0);
    return {
        {member.belgelerTam ? QStringLiteral("Eksik olarak işaretle")
                            : QStringLiteral("Tam olarak işaretle"),
         QStringLiteral("taseronToggleAction"), [this, member] { togglePapers(member); },
         MaterialIcons::icon(
             member.belgelerTam ? QStringLiteral("warning") : QStringLiteral("check_circle"),
             scheme.onSurface)},
        {QStringLiteral("Sil"), QStringLiteral("taseronRemoveAction"), [this, id] { remove(id); },
         MaterialIcons::icon(QStringLiteral("delete"), scheme.error)}};
}

void TaseronScreen::openAccount()
{
    // Asked again here because the button's visibility is settled once, in the constructor, and
    // this method is public and can be called without the button.
    if (!m_firm.id || !ClientOffers::offers(QStringLiteral("cari.hesap"))) {
        return;
    }
    PageStack::pushOver(this, new CariScreen(m_firm, m_state));
}

QCoro::Task<> TaseronScreen::showAddDialog()
{
    auto* dialog = new TaseronAddDialog(m_firm.id.value_or(0), this);
    // The member is fetched through a function, not once up front, because the dialog can come
    // back after a refused write and hold other answers by then.
    co_await writeFromDialogThenReload<TaseronCalisani, TaseronCalisani>(
        this, dialog, [dialog] { return std::optional(dialog->member()); }, &TaseronOperations::add,
        [this] { return load(); });
}

QCoro::Task<> TaseronScreen::togglePapers(TaseronCalisani member)
{
    // Not a coroutine itself: it passes on the helper's task, which a caller can await to know
    // that write and reload are done.
    return writeThenReload(this, TaseronOperations::togglePapers(std::move(member)),
                           [this] { return load(); });
}

void TaseronScreen::remove(qint64 memberId)
{
    m_frame->deleteOne(memberId);
}
