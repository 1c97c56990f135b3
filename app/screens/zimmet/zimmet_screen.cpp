/*
 * Shows one person's assigned equipment as cards, where items can be added, given another status
 * or deleted. A table model holds the rows and a ListScreenFrame runs the page around it: the
 * frame calls load(), load() passes the read to the frame's readRows(), and the frame's refreshed
 * signal brings the count in the header up to date. Adding and changing a status each go through a
 * dialog, a write and another load(), while deletion is left to the frame.
 */
#include "screens/zimmet/zimmet_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "operations/zimmet_operations.h"
#include "screens/zimmet/zimmet_add_dialog.h"
#include "screens/zimmet/zimmet_status_dialog.h"
#include "screens/zimmet/zimmet_style.h"
#include "theme/app_theme.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/floating_action_button.h"
#include "widgets/hint_label.h"
#include "widgets/list_screen_frame.h"
#include "widgets/record_card_delegate.h"
#include "widgets/snack_bar.h"
#include "widgets/tile_painter.h"
#include "widgets/undoable_deletion.h"
#include "widgets/write_from_dialog.h"

namespace {

constexpr int kZimmetFabMargin = 24;

// The icon is the same for each status; the colour alone tells them apart.
QPixmap zimmetBadge(ZimmetDurumu status)
{
    return TilePainter::keptLeadBadge(QStringLiteral("checkroom"), ZimmetStyle::color(status));
}

}  // namespace

// The base class is initialised before the members, so fullName is read before `person` is moved
// from. The body must use m_person, as `person` is left in a moved-from state.
ZimmetScreen::ZimmetScreen(Employee person, QWidget* parent)
    : ShellPage(person.fullName, parent), m_person(std::move(person))
{
    setObjectName(QStringLiteral("zimmetScreen"));
    const auto& theme = AppTheme::current();

    m_model = new RecordTableModel<ZimmetKaydi>(
        {{QStringLiteral("Eşya"),
          // A QString, not a builder holding the temporaries of this body.
          [](const ZimmetKaydi& item) -> QString {
              // "Baret" with a quantity of 2 reads "Baret (2 adet)".
              return item.itemName + QStringLiteral(" (") + QString::number(item.quantity) +
                     QStringLiteral(" adet)");
          },
          {},
          Qt::AlignLeft | Qt::AlignVCenter,
          [](const ZimmetKaydi& item) { return QVariant(zimmetBadge(item.status)); }},
         {QStringLiteral("Tarihler"), &ZimmetScreen::subtitle},
         {QStringLiteral("Durum"),
          [](const ZimmetKaydi& item) { return ZimmetDurumlari::label(item.status); },
          {},
          Qt::AlignRight | Qt::AlignVCenter,
          {},
          [](const ZimmetKaydi& item) { return QVariant(ZimmetStyle::color(item.status)); }}},
        this);

    // The load and add callbacks start coroutines and drop the returned tasks; the coroutines
    // carry on by themselves.
    m_frame = new ListScreenFrame(
        this, body(), m_model, m_model,
        {.head = ListScreenFrame::Head::none,
         .selectable = false,
         .margins = {16, 8, 16, 8},
         .failure = {QStringLiteral("zimmetItemsError"), QStringLiteral("error_outline"),
                     ListRead::Wording::sentence, QStringLiteral("Zimmet kayıtları okunamadı")},
         .tables = {QStringLiteral("zimmet_kayitlari")},
         .load = [this] { load(); },
         .listName = QStringLiteral("zimmetItemList"),
         .deleteActionName = QStringLiteral("zimmetDeleteAction"),
         .emptyIcon = QStringLiteral("checkroom"),
         .emptyTitle = QStringLiteral("Henüz zimmet kaydı yok"),
         .emptyText = QStringLiteral("\"Zimmet Ekle\" ile başlayabilirsin."),
         .emptyName = QStringLiteral("zimmetItemsEmpty"),
         .add = [this] { showAddDialog(); },
         .addText = QStringLiteral("Zimmet Ekle"),
         .addName = QStringLiteral("zimmetAddFab"),
         .actionsNeedRead = true,
         .addKey = false});
    QVBoxLayout* column = m_frame->column();
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    // Drawn in the colour of the status `zimmette`, the same colour that the badges of items with
    // that status have.
    header->addWidget(iconOnlyLabel(QStringLiteral("checkroom"),
                                    ZimmetStyle::color(ZimmetDurumu::zimmette), 22,
                                    m_frame->body()->content()));
    m_active = namedLabel(QStringLiteral("zimmetActiveCount"), theme.font(16, 600),
                          m_frame->body()->content());
    header->addWidget(m_active, 1);
    column->addLayout(header);

    RecordListView* list = m_frame->list();
    // Room for the floating button plus its margin, so the last card can be scrolled clear of it.
    list->setBottomRoom(FloatingActionButton::kHeight + kZimmetFabMargin);
    auto* delegate = new RecordCardDelegate(list);
    delegate->setTrailingBadge(true);
    delegate->setSwipeOffset(m_frame->deletesOnSwipe());
    list->setItemDelegate(delegate);
    // A tap changes the item's status.
    m_frame->opensWith<ZimmetKaydi>([this](const ZimmetKaydi& item) { showStatusDialog(item); });
    m_frame->deletesById<ZimmetKaydi>(
        QStringLiteral("zimmet_"), &ZimmetOperations::remove,
        QStringLiteral("Zimmet kaydı silinemedi"), QStringLiteral("Zimmet kaydı silindi"),
        QString(), {UndoableDeletion::Placement::AtEnd, SnackBar::Duration::Persistent});
    connect(m_frame, &ListScreenFrame::refreshed, this, [this] {
        // Without a ready body the label keeps its former text, so a count is not taken from rows
        // that are still being read or could not be.
        if (m_frame->body()->isReady()) {
            m_active->setText(ZimmetStyle::activeText(activeCount()));
        }
    });
    // Called last, once the header, the delegate and the tap and delete actions are in place.
    m_frame->finish();
}

QString ZimmetScreen::subtitle(const ZimmetKaydi& item)
{
    // Parts that do not apply are left out before joining, so no stray separator appears. An item
    // with a return date and the note "mavi" has three parts; one with neither has just the
    // hand-over date.
    QStringList parts{QStringLiteral("Veriliş: ") +
                      TurkishFormat::formatLongDateMs(item.assignedDate)};
    if (item.returnDate) {
        // returnDate serves for both outcomes: with the status `kayip` it is shown as the day of
        // the loss, with any other status as the day of return.
        parts.append((item.status == ZimmetDurumu::kayip ? QStringLiteral("Kayıp")
                                                         : QStringLiteral("İade")) +
                     QStringLiteral(": ") + TurkishFormat::formatLongDateMs(*item.returnDate));
    }
    if (!item.note.isEmpty()) {
        parts.append(item.note);
    }
    return parts.join(QStringLiteral("  ·  "));
}

int ZimmetScreen::activeCount() const
{
    // Counted from the rows on each call, so there is no separate counter to keep in step with
    // writes and deletions.
    return ZimmetOperations::activeCount(m_model->rows());
}

bool ZimmetScreen::isLoading() const
{
    return m_frame->isLoading();
}

QCoro::Task<> ZimmetScreen::load()
{
    // loaded() is emitted just when readRows() reports true, so listeners may rely on the rows
    // being there. A person without an id is looked up as 0.
    if (co_await m_frame->readRows(ZimmetOperations::items(m_person.id.value_or(0)))) {
        emit loaded();
    }
}

QCoro::Task<> ZimmetScreen::showAddDialog()
{
    // The time is taken as the dialog opens and serves as the hand-over date unless another day is
    // picked.
    auto* dialog = new ZimmetAddDialog(m_person.id.value_or(0), Clock::nowMs(), this);
    // The lambda reads the form when the helper calls it, not at this point, so the record holds
    // what was typed. The rows are then read again instead of being patched here.
    co_await writeFromDialogThenReload<ZimmetKaydi, ZimmetKaydi>(
        this, dialog, [dialog] { return std::optional(dialog->item()); }, &ZimmetOperations::add,
        [this] { return load(); });
}

// `item` is taken by value so that it lives in the coroutine's frame: the row it came from may be
// replaced while the dialog is open, and the lambda below refers to this copy across the wait.
QCoro::Task<> ZimmetScreen::showStatusDialog(ZimmetKaydi item)
{
    using Chosen = std::pair<ZimmetDurumu, std::optional<qint64>>;
    auto* dialog = new ZimmetStatusDialog(item, this);
    // `item` by reference: GCC loses a reference count of a record copied into a lambda
    // inside the awaited expression.
    co_await writeFromDialogThenReload<ZimmetKaydi, Chosen>(
        this, dialog, [dialog] { return std::optional(Chosen(dialog->status(), dialog->date())); },
        [&item](Chosen chosen) {
            // `item` still has its former status here; the new status and the date, which may be
            // absent, travel beside it.
            return ZimmetOperations::changeStatus(item, chosen.first, chosen.second);
        },
        [this] { return load(); });
}

void ZimmetScreen::swipeDelete(qint64 itemId)
{
    // Leaves the removal to the frame, which received the remove operation and its messages in the
    // constructor.
    m_frame->deleteOne(itemId);
}
