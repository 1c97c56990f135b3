/*
 * Shows one quote's lines as cards with their total and sends each add, edit and delete to the
 * quote operations. The model's rows are the shared state: load() replaces them, and the total and
 * a new line's place are worked out from them. A deletion takes the row out first and is written
 * later under an undo key. Closing the page settles the deletions still waiting, so whoever reads
 * the lines afterwards does not meet them again.
 */
#include "screens/teklif/teklif_kalemleri_screen.h"

#include "operations/deferred_write.h"
#include "operations/teklif_operations.h"
#include "screens/teklif/teklif_kalemi_dialog.h"
#include "services/teklif_amounts.h"
#include "services/undo_service.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/record_list_view.h"
#include "widgets/record_table_model.h"
#include "widgets/snack_bar.h"
#include "widgets/undoable_deletion.h"
#include "widgets/write_feedback.h"

namespace {

// Quantity, unit and unit price joined as one text, which the "Miktar" column shows.
QString subtitleOf(const TeklifKalemi& line)
{
    return TeklifAmounts::wholeQuantity(line.quantity) + QLatin1Char(' ') + line.unit +
           QStringLiteral(" × ") + TurkishFormat::formatMoney(line.unitPrice);
}

}  // namespace

TeklifKalemleriScreen::TeklifKalemleriScreen(qint64 teklifId, QWidget* parent)
    // Nothing read yet, "Kalem eklenmedi" would be a guess: the reason takes the page. A failed
    // read later keeps what was there and says why it may be out of date.
    : LineListPage({.name = QStringLiteral("teklifKalemleriScreen"),
                    .title = QStringLiteral("Teklif Kalemleri"),
                    .subtitle = QStringLiteral("Kalem eklerseniz toplam tutar otomatik hesaplanır"),
                    .failureName = QStringLiteral("kalemlerError"),
                    .later = ListRead::Later::snackOverContent,
                    .snackLead = QStringLiteral("Kalemler okunamadı: "),
                    .spinnerOnEachRead = true,
                    .askAgainAfterFailure = true},
                   parent),
      m_teklifId(teklifId)
{
    m_model = new RecordTableModel<TeklifKalemi>(
        {{QStringLiteral("Açıklama"), [](const TeklifKalemi& k) { return k.description; }},
         {QStringLiteral("Miktar"), [](const TeklifKalemi& k) { return subtitleOf(k); }},
         {QStringLiteral("Tutar"),
          [](const TeklifKalemi& k) { return TurkishFormat::formatKurus(k.amountKurus()); }}},
        this);
    // The desktop's swipe: Delete on a line, or the line's menu.
    RecordListView* list = addCards(
        m_model,
        {.listName = QStringLiteral("kalemList"),
         .deleteActionName = QStringLiteral("kalemDeleteAction"),
         .totalCardName = QStringLiteral("kalemTotalCard"),
         .totalLabel = QStringLiteral("Toplam"),
         .totalName = QStringLiteral("kalemToplam"),
         .total = [this] { return TurkishFormat::formatKurus(toplamKurus()); },
         .emptyIcon = QStringLiteral("list_alt"),
         .emptyTitle = QStringLiteral("Kalem eklenmedi"),
         .emptyText = QStringLiteral(
             "Kalem eklemezseniz teklif tutarını elle girmeye devam edebilirsiniz. Kalem "
             "eklerseniz toplam otomatik hesaplanır ve proje oluşunca Poz Listesi'ne aktarılır."),
         .emptyName = QStringLiteral("kalemlerEmpty"),
         .addText = QStringLiteral("Kalem Ekle"),
         .firstName = QStringLiteral("firstKalemButton"),
         .addName = QStringLiteral("kalemAddFab"),
         .addAlignment = Qt::AlignHCenter},
        [this](const TeklifKalemi& line) { showEditor(line); },
        [this](qint64 id) { deleteLine(id); });
    // The line last opened stays marked.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
}

void TeklifKalemleriScreen::addLine()
{
    showEditor(std::nullopt);
}

// Entries stay in m_scheduled after their deletion has run or been taken back, so each key is
// first checked with the undo service. Without that check a line the user had brought back would
// be deleted here.
TeklifKalemleriScreen::~TeklifKalemleriScreen()
{
    for (auto it = m_scheduled.cbegin(); it != m_scheduled.cend(); ++it) {
        if (!UndoService::isPending(it.key())) {
            continue;
        }
        // The waiting deletion is dropped before the write below, so that the same line is not
        // deleted a second time when its grace period ends.
        UndoService::cancel(it.key());
        // Its "Geri Al" could no longer take anything back.
        if (m_lastMessage) {
            m_lastMessage->dismiss();
        }
        // An exception leaving a destructor ends the program, so a failed deletion is caught and
        // logged. Catching inside the loop also lets the remaining lines have their turn.
        try {
            DeferredWrite::run(TeklifOperations::deleteKalem(it.value()),
                               QStringLiteral("Kalem silinemedi"));
        } catch (...) {
            qWarning().noquote() << QStringLiteral("Kalem silinemedi: ") +
                                        friendlyError(std::current_exception());
        }
    }
}

// Summed from the model, not from the database: a line taken out by deleteLine() stops counting at
// once, even while its deletion is still waiting.
qint64 TeklifKalemleriScreen::toplamKurus() const
{
    return TeklifAmounts::toplamKurus(m_model->rows());
}

// The rows are replaced only in the callback that receives the lines, so a read that fails leaves
// the earlier ones in place.
QCoro::Task<> TeklifKalemleriScreen::load()
{
    co_await read<QList<TeklifKalemi>>(
        TeklifOperations::kalemler(m_teklifId),
        [this](QList<TeklifKalemi> lines) { m_model->setRows(std::move(lines)); });
}

QCoro::Task<> TeklifKalemleriScreen::showEditor(std::optional<TeklifKalemi> existing)
{
    return editLine<TeklifKalemi>(
        existing,
        // After a failed save the dialog opens again on what was typed.
        [this, existing](const std::optional<TeklifKalemi>& shown) {
            // `existing` goes along with `shown` so that the reopened dialog still knows whether
            // it edits or adds.
            return askDialog<TeklifKalemiDialog>(this, &TeklifKalemiDialog::record, existing,
                                                 shown);
        },
        [this, isNew = !existing](TeklifKalemi line) {
            // Only a new line is given its quote, place and time; an edited one keeps those it
            // came with. The place is the current row count: with three lines in the model, the
            // new one gets 3.
            if (isNew) {
                line.teklifId = m_teklifId;
                line.sira = m_model->rowCount();
                line.createdAt = Clock::nowMs();
            }
            return line;
        },
        &TeklifOperations::saveKalem);
}

void TeklifKalemleriScreen::deleteLine(qint64 lineId)
{
    const QString key = QStringLiteral("teklif_kalemi_") + QString::number(lineId);
    UndoableDeletion::removeOne<TeklifKalemi>(
        this, m_model, lineId, key,
        [](const TeklifKalemi& line) {
            DeferredWrite::run(TeklifOperations::deleteKalem(line.id.value_or(0)),
                               QStringLiteral("Kalem silinemedi"));
        },
        QStringLiteral("Kalem silindi"),
        {UndoableDeletion::Placement::AtRememberedPlace, SnackBar::Duration::Timed});
    // This must be the key given to the undo service above, as the destructor looks the deletion
    // up by it.
    m_scheduled.insert(key, lineId);
    // Read after removeOne(), when the current message is the one for this deletion. The QPointer
    // turns null if the bar is destroyed first.
    m_lastMessage = SnackBar::current(this);
}
