/*
 * Shows the waybills as a list of cards with a direction filter, two date orders, adding, editing,
 * deleting and an invoiced mark that is switched on the card. Rows pass from the database
 * operations through load() into the model, then through the proxy, which filters and sorts, to
 * the frame that owns the common list behaviour. The chosen direction lives in m_direction, which
 * the proxy's filter reads, so a change takes effect only after refilter(). Switching the mark
 * writes to the database first and then loads the list again.
 */
#include "screens/irsaliye/irsaliyeler_screen.h"

#include <QPointer>

#include "operations/irsaliye_operations.h"
#include "providers/app_state.h"
#include "screens/irsaliye/irsaliye_editor.h"
#include "theme/material_shades.h"
#include "utils/turkish_format.h"
#include "widgets/all_or_one_chips.h"
#include "widgets/snack_bar.h"
#include "widgets/write_feedback.h"

namespace {

const QColor kAlisRust(153, 60, 29);
// The positions are the values of the Sort enum, and the length tells the proxy how many orders
// there are; a new order needs an entry in both.
const QStringList kSortLabels{QStringLiteral("Tarihe göre (yeni önce)"),
                              QStringLiteral("Tarihe göre (eski önce)")};

}  // namespace

IrsaliyelerScreen::IrsaliyelerScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("İrsaliyeler"), parent), m_state(state)
{
    setObjectName(QStringLiteral("irsaliyelerScreen"));
    // The model is made first, then the proxy over it, then the frame, as each is handed the ones
    // before it.
    m_model = new RecordTableModel<Irsaliye>(
        {{QStringLiteral("Kişi"), [this](const Irsaliye& i) { return personName(i); }},
         {QStringLiteral("Bilgi"), [](const Irsaliye& i) { return subtitleOf(i); }}},
        this);
    // The filter captures this and reads m_direction each time it runs, so the proxy keeps no
    // direction of its own. The comparison is strict: two waybills with the same date come before
    // each other in neither order.
    m_proxy = new RecordOrderProxy<Irsaliye>(
        m_model, int(kSortLabels.size()),
        [](const Irsaliye& a, const Irsaliye& b, int sort) {
            return sort == oldestFirst ? a.date < b.date : a.date > b.date;
        },
        [this](const Irsaliye& irsaliye) { return !m_direction || irsaliye.yon == *m_direction; },
        this);
    m_frame = new ListScreenFrame(
        this, body(), m_model, m_proxy,
        {.subtitle = QStringLiteral("Gelen/giden sevkiyatları kaydet"),
         .name = QStringLiteral("irsaliye"),
         .sortLabels = kSortLabels,
         .failure = {QStringLiteral("irsaliyelerError")},
         .tables = {IrsaliyeOperations::kTable},
         .load = [this] { load(); },
         .listName = QStringLiteral("irsaliyeList"),
         // The desktop's long press: the card's menu "Sil" or the Delete key, at once.
         .deleteActionName = QStringLiteral("irsaliyeRowDeleteAction"),
         .emptyIcon = QStringLiteral("local_shipping"),
         .emptyText = QStringLiteral("\"İrsaliye Ekle\" ile alış ya da satış "
                                     "sevkiyatı kaydedebilirsin."),
         .emptyName = QStringLiteral("irsaliyelerEmpty"),
         .add = [this] { edit(std::nullopt); },
         .addText = QStringLiteral("İrsaliye Ekle"),
         .addName = QStringLiteral("irsaliye-add-fab"),
         .firstText = QStringLiteral("İlk irsaliyeyi ekle"),
         .firstName = QStringLiteral("firstIrsaliyeButton")});
    connect(m_frame->actions(), &ListActionRow::sortChosen, this, &IrsaliyelerScreen::chooseSort);

    // The chips are given the address of m_direction, so that member has to live as long as they
    // use it; a choice still goes through chooseDirection.
    addAllOrOneChips(m_frame, QStringLiteral("irsaliyeChip_"),
                     {IrsaliyeYon::alis, IrsaliyeYon::satis}, &irsaliyeYonLabel, &m_direction,
                     [this](std::optional<IrsaliyeYon> yon) { chooseDirection(yon); });

    m_frame->list()->setSpacing(0);
    // The tile is put together from the record on each call, so a person's new name appears on the
    // next repaint without loading the waybills again.
    RecordTileDelegate* delegate = m_frame->paintsTiles<Irsaliye>([this](const Irsaliye& i) {
        return RecordTile{.icon = QStringLiteral("local_shipping"),
                          .color = i.yon == IrsaliyeYon::alis ? kAlisRust : Shade::green800,
                          .title = personName(i),
                          .subtitle = subtitleOf(i),
                          .badge = markLabel(i.faturalandi),
                          .badgeColor = i.faturalandi ? Shade::green800 : Shade::grey700};
    });
    // A click on the invoiced mark turns it over and opens no editor.
    delegate->setBadgeClickable(true);
    connect(delegate, &RecordTileDelegate::badgeClicked, this, [this](const QModelIndex& index) {
        // The waybill's id is passed on instead of the pointer into the model, because the toggle
        // ends in a reload of the rows. No record at the index means nothing is done.
        if (const Irsaliye* irsaliye = m_model->recordAt(index)) {
            toggleFaturalandi(irsaliye->id.value_or(0));
        }
    });
    m_frame->opensWith<Irsaliye>([this](const Irsaliye& irsaliye) { edit(irsaliye); });
    m_frame->deletesById<Irsaliye>(
        QStringLiteral("irsaliye_"), &IrsaliyeOperations::deleteIrsaliye,
        QStringLiteral("İrsaliye silinemedi"), QStringLiteral("İrsaliye silindi"),
        QStringLiteral("%1 irsaliye silindi"),
        {UndoableDeletion::Placement::AtEnd, SnackBar::Duration::Persistent});
    // A renamed person shows at once.
    m_frame->repaintOn(&m_state, &AppState::changed);
    m_frame->finish();
}

QString IrsaliyelerScreen::markLabel(bool faturalandi)
{
    return faturalandi ? QStringLiteral("Faturalandı") : QStringLiteral("Faturalanmadı");
}

QString IrsaliyelerScreen::personName(const Irsaliye& irsaliye) const
{
    return m_state.personName(irsaliye.employeeId);
}

// Joins the parts with a middle dot. Direction and date are always there; number and content are
// left out when empty, so a waybill with neither shows just two parts and no stray separators.
QString IrsaliyelerScreen::subtitleOf(const Irsaliye& irsaliye)
{
    QStringList parts{irsaliyeYonLabel(irsaliye.yon)};
    if (!irsaliye.irsaliyeNo.isEmpty()) {
        parts.append(QStringLiteral("No: ") + irsaliye.irsaliyeNo);
    }
    parts.append(TurkishFormat::formatBriefDateMs(irsaliye.date));
    if (!irsaliye.icerik.isEmpty()) {
        // One line on the card.
        parts.append(QString(irsaliye.icerik).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
    return parts.join(QStringLiteral(" · "));
}

// Hands the query to the frame, which reads the rows, and emits loaded only when the frame reports
// that they were shown.
QCoro::Task<> IrsaliyelerScreen::load()
{
    const bool shown = co_await m_frame->readRows(IrsaliyeOperations::irsaliyeler());
    if (shown) {
        emit loaded();
    }
}

// The member is set first because the filter reads it during refilter(); the frame is refreshed
// last, when the proxy already holds the new set of rows.
void IrsaliyelerScreen::chooseDirection(std::optional<IrsaliyeYon> direction)
{
    m_direction = direction;
    m_proxy->refilter();
    m_frame->refresh();
}

void IrsaliyelerScreen::chooseSort(int index)
{
    m_proxy->setSortIndex(index);
}

// Without a waybill the editor opens empty for a new one. The editor's saved signal is given to
// the frame along with the page.
void IrsaliyelerScreen::edit(std::optional<Irsaliye> irsaliye)
{
    m_frame->pushEditor(new IrsaliyeEditor(m_state, std::move(irsaliye)), &IrsaliyeEditor::saved);
}

// Looks the row up by id, so an id no longer in the model gives a negative row and ends the call.
// Nothing is switched in selection mode, where a click is meant for choosing cards. The row number
// is used before the coroutine first suspends, since a reload could move the rows.
QCoro::Task<> IrsaliyelerScreen::toggleFaturalandi(qint64 irsaliyeId)
{
    const int row = m_model->rowById(irsaliyeId);
    if (row < 0 || m_frame->isSelecting()) {
        co_return;
    }
    // The screen may be closed while the write is running; the guarded pointer becomes null then,
    // which a plain this could not show.
    const QPointer<QWidget> self(this);
    // A failed write leaves the card's mark as it was.
    co_await writeThenReload(self, IrsaliyeOperations::toggleFaturalandi(m_model->at(row)),
                             [this] { return load(); });
}
