/*
 * Shows the cheque and note portfolio as a list with filter chips, sorting, deletion and CSV
 * export. A read in load() fills the model, a proxy narrows and orders it for the list, and the
 * ListScreenFrame ties the rows, chips and buttons to the methods here. The chosen filter lives in
 * m_filterKey, which both the proxy and the chips consult, so it has to be set before either is
 * refreshed. Adding a paper and changing its status each run through a dialog and writeFromDialog,
 * without touching the model directly.
 */
#include "screens/ceksenet/cek_senet_screen.h"

#include <algorithm>

#include "operations/cek_senet_operations.h"
#include "operations/export_operations.h"
#include "providers/app_state.h"
#include "screens/ceksenet/cek_senet_add_dialog.h"
#include "screens/ceksenet/cek_senet_status_dialog.h"
#include "services/cek_senet_list.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "widgets/floating_action_button.h"
#include "widgets/record_card_delegate.h"
#include "widgets/snack_bar.h"
#include "widgets/spotlight_target.h"
#include "widgets/tile_painter.h"
#include "widgets/write_from_dialog.h"

namespace {

// The icon tells the direction of the paper and the colour its status, so both can be read from
// one badge.
QPixmap paperBadge(const CekSenet& paper)
{
    return TilePainter::keptLeadBadge(paper.yon == CekSenetYon::alinan
                                          ? QStringLiteral("call_received")
                                          : QStringLiteral("call_made"),
                                      cekSenetDurumColor(paper.status));
}

}  // namespace

QColor cekSenetDurumColor(CekSenetDurumu status)
{
    switch (status) {
    case CekSenetDurumu::portfoyde:
        return {0x15, 0x65, 0xC0};
    case CekSenetDurumu::tahsilEdildi:
        return {0x38, 0x8E, 0x3C};
    case CekSenetDurumu::karsiliksiz:
        return {0xF4, 0x43, 0x36};
    case CekSenetDurumu::iadeEdildi:
        // Leaves the switch for the grey below, which also serves a value outside the enum. With
        // no default case, a compiler can warn when a new status is not handled here.
        break;
    }
    return {0x61, 0x61, 0x61};
}

CekSenetScreen::CekSenetScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Çek/Senet"), parent), m_state(state)
{
    setObjectName(QStringLiteral("cekSenetScreen"));

    // The columns hold functions instead of finished texts: the person is looked up by id and the
    // colours are worked out when asked for, so the rows need only the stored papers.
    m_model = new RecordTableModel<CekSenet>(
        {{QStringLiteral("Kişi"),
          [this](const CekSenet& paper) { return m_state.personName(paper.employeeId); },
          {},
          Qt::AlignLeft | Qt::AlignVCenter,
          [](const CekSenet& paper) { return QVariant(paperBadge(paper)); }},
         {QStringLiteral("Tutar"),
          &CekSenetList::subtitle,
          {},
          Qt::AlignLeft | Qt::AlignVCenter,
          {},
          [](const CekSenet& paper) -> QVariant {
              // The tone depends on the current time as well as on the paper, so it is worked out
              // at each request; a paper can change colour without being edited. Where the tone
              // has no colour, an invalid QVariant says that none is set.
              const auto color = CekSenetList::toneColor(CekSenetList::tone(paper, Clock::now()));
              return color ? QVariant(*color) : QVariant();
          }},
         {QStringLiteral("Durum"),
          // The status shows beside a paper only outside selection.
          [this](const CekSenet& paper) {
              // The model is built before the frame, hence the test for m_frame ahead of the
              // question about selection.
              return m_frame && m_frame->isSelecting() ? QString() : paper.durumLabel();
          },
          {},
          Qt::AlignRight | Qt::AlignVCenter,
          {},
          [](const CekSenet& paper) { return QVariant(cekSenetDurumColor(paper.status)); }}},
        this);
    // The filter function reads m_filterKey when it runs, so the proxy cannot notice a new key by
    // itself; chooseFilter has to call refilter(). The sort options are numbered as in
    // sortLabels(), and that number is what reaches CekSenetList::before.
    m_proxy = new RecordOrderProxy<CekSenet>(
        m_model, int(CekSenetList::sortLabels().size()), &CekSenetList::before,
        [this](const CekSenet& paper) { return CekSenetList::accepts(paper, m_filterKey); }, this);
    // A failed read leaves nothing to select, sort or export, and no add button; the last card
    // stays clear of the floating button.
    m_frame = new ListScreenFrame(
        this, body(), m_model, m_proxy,
        {.subtitle = QStringLiteral("Alınan ve verilen çek/senet portföyü"),
         .head = ListScreenFrame::Head::barUnderRow,
         .name = QStringLiteral("cekSenet"),
         .sortLabels = CekSenetList::sortLabels(),
         .exports = true,
         .margins = {16, 4, 16, 80},
         .failure = {QStringLiteral("cekSenetError"), QStringLiteral("error_outline"),
                     ListRead::Wording::sentence, QStringLiteral("Çek/senetler okunamadı")},
         .tables = {QStringLiteral("cek_senet"), QStringLiteral("cash_books")},
         .load = [this] { load(); },
         .listName = QStringLiteral("cekSenetList"),
         // Besides the swipe: Delete on a paper, or its context menu.
         .deleteActionName = QStringLiteral("cekSenetDeleteAction"),
         .emptyIcon = QStringLiteral("receipt_long"),
         .emptyText = QStringLiteral("\"Ekle\" ile müşteriden alınan ya da tedarikçiye verilen "
                                     "bir çek/senet kaydedebilirsin."),
         .emptyName = QStringLiteral("cekSenetEmpty"),
         .add = [this] { showAddDialog(); },
         .addText = QStringLiteral("Ekle"),
         .addName = QStringLiteral("ceksenet-add-fab"),
         .firstText = QStringLiteral("İlk kaydı ekle"),
         .firstName = QStringLiteral("firstCekSenetButton"),
         .selectableRows = ListScreenFrame::Rows::loaded,
         .exportsOnlyWithRows = true,
         .actionsNeedRead = true});
    connect(m_frame->actions(), &ListActionRow::sortChosen, this,
            [this](int option) { m_proxy->setSortIndex(option); });
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without
    // being awaited. The add button and the load callback work the same way.
    connect(m_frame->actions(), &ListActionRow::exportRequested, this, [this] { exportCsv(); });

    QList<ListScreenFrame::Chip> chips;
    const QStringList& keys = CekSenetList::filterKeys();
    for (int i = 0; i < keys.size(); ++i) {
        // A chip's id is its position in filterKeys(): the chip with id 2 stands for keys[2]. The
        // two lambdas below translate between that position and the key, so both directions must
        // use the same list.
        chips.append(
            {i, CekSenetList::filterLabel(keys[i]), QStringLiteral("cekSenetFilter_") + keys[i]});
    }
    m_frame->addChips(chips, [this] {
        return static_cast<int>(CekSenetList::filterKeys().indexOf(m_filterKey));
    });
    connect(m_frame, &ListScreenFrame::chipChosen, this,
            [this](int key) { chooseFilter(CekSenetList::filterKeys().value(key)); });

    RecordListView* list = m_frame->list();
    auto* delegate = new RecordCardDelegate(list);
    delegate->setSmallTrailing(true);
    delegate->setEmphasis([this](const QModelIndex& index) {
        const CekSenet* paper = m_model->recordAt(index);
        // An index may have no record behind it, so the pointer is tested first. Any tone other
        // than plain, judged at the current time, gives the card its emphasis.
        return paper && CekSenetList::tone(*paper, Clock::now()) != CekSenetList::Tone::plain;
    });
    delegate->setSwipeOffset(m_frame->deletesOnSwipe());
    list->setItemDelegate(delegate);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_frame->opensWith<CekSenet>([this](const CekSenet& paper) { showStatusDialog(paper); });
    m_frame->deletesById<CekSenet>(
        QStringLiteral("ceksenet_"), &CekSenetOperations::deletePaper,
        QStringLiteral("Çek/senet silinemedi"), QStringLiteral("Kayıt silindi"),
        QStringLiteral("%1 kayıt silindi"),
        {UndoableDeletion::Placement::AtEnd, SnackBar::Duration::Persistent});
    // Names come from the persons at each paint: a changed person shows at once.
    m_frame->repaintOn(&m_state, &AppState::changed);
    m_frame->finish();
    SpotlightTarget::mark(m_frame->fab(), m_frame->fab()->objectName());
}

QCoro::Task<> CekSenetScreen::load()
{
    co_await m_frame->read<CekSenetOperations::Portfolio>(
        CekSenetOperations::portfolio(), [this](CekSenetOperations::Portfolio portfolio) {
            // The bank books come from the same read as the papers and are kept for the status
            // dialog, which is handed them when it opens and so needs no read first.
            m_bankBooks = std::move(portfolio.bankBooks);
            m_model->setRows(std::move(portfolio.papers));
        });
}

void CekSenetScreen::chooseFilter(const QString& key)
{
    // A key that is not in the list is ignored, so the earlier filter stays in force.
    const int chip = static_cast<int>(CekSenetList::filterKeys().indexOf(key));
    if (chip < 0) {
        return;
    }
    m_filterKey = key;
    // The key is stored first because the proxy's filter reads it. The frame is refreshed last,
    // when the proxy already holds the rows of the new filter and the chips can ask for the new
    // position.
    m_proxy->refilter();
    m_frame->refresh();
}

QCoro::Task<> CekSenetScreen::showAddDialog()
{
    // While papers are being selected, a request to add one does nothing.
    if (m_frame->isSelecting()) {
        co_return;
    }
    auto* dialog = new CekSenetAddDialog(m_state.employees(), this);
    // The employees and the reason they could not be read are handed over together, so an empty
    // list can be told from a failed read.
    dialog->setPersonsUnread(m_state.personsUnreadReason());
    co_await writeFromDialog<CekSenet, CekSenet>(
        this, dialog,
        // Without a person the paper cannot be stored.
        [dialog] { return dialog->personId() ? std::optional(dialog->record()) : std::nullopt; },
        &CekSenetOperations::add);
}

// The paper is taken by value because the coroutine goes on after its caller has returned, when a
// reference to the list's record might no longer hold.
QCoro::Task<> CekSenetScreen::showStatusDialog(CekSenet paper)
{
    // The change is stored by id, so a paper without one has nothing to be addressed by; this test
    // also makes the *paper.id below valid.
    if (!paper.id) {
        co_return;
    }
    using Chosen = std::pair<CekSenetDurumu, std::optional<qint64>>;
    auto* dialog = new CekSenetStatusDialog(paper, m_bankBooks, this);
    // A failure stores nothing: the paper stays as it was.
    co_await writeFromDialog<CekSenet, Chosen>(
        this, dialog,
        [dialog] { return std::optional(Chosen(dialog->status(), dialog->bookId())); },
        [id = *paper.id](Chosen chosen) {
            return CekSenetOperations::changeStatus(id, chosen.first, chosen.second);
        });
}

QCoro::Task<QString> CekSenetScreen::exportCsv()
{
    // Each paper's person as the list names them: "Kişi okunamadı" while the persons could not
    // be read, not a blank that reads as a paper of no one; blank for a person long gone.
    QHash<qint64, QString> names;
    // Several papers of one person write the same entry again, so the map ends up with one name
    // per person.
    for (const CekSenet& paper : m_model->rows()) {
        names.insert(paper.employeeId, m_state.personName(paper.employeeId, QString()));
    }
    // The whole portfolio in its loaded order, whatever the chips and the sort show.
    QList<CekSenet> papers = m_model->rows();
    // Sorts the copy by due date, the earliest first, and leaves the model's rows alone. The sort
    // is stable, so papers due at the same moment keep their loaded order: due days 10, 5, 10
    // become 5, 10, 10 with the first 10 still ahead of the second.
    std::stable_sort(papers.begin(), papers.end(),
                     [](const CekSenet& a, const CekSenet& b) { return a.dueDate < b.dueDate; });
    return m_frame->exportCsv(
        ExportOperations::saveCsv(CekSenetList::kCsvName, CekSenetList::csvHeaders(),
                                  CekSenetList::csvRows(papers, names)),
        QStringLiteral("Çek/Senet"));
}
