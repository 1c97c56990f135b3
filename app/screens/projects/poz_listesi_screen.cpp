/*
 * Shows a project's contract items as cards with their quantity, amount and progress, and sums
 * their contract value. load() fills the model and the map of surveyed quantities from one read,
 * and the subtitles, amounts and total are computed from those two on demand, so no derived figure
 * is stored. Adding and editing share showEditor(), while a deletion goes through the undo helper.
 */
#include "screens/projects/poz_listesi_screen.h"

#include <QLocale>

#include <cmath>

#include "operations/deferred_write.h"
#include "operations/hakedis_operations.h"
#include "screens/projects/poz_kalemi_dialog.h"
#include "screens/projects/project_page_parts.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "widgets/record_table_model.h"
#include "widgets/snack_bar.h"
#include "widgets/undoable_deletion.h"
#include "widgets/write_feedback.h"

PozListesiScreen::PozListesiScreen(qint64 projectId, QString projectName, QWidget* parent)
    : LineListPage(
          {.name = QStringLiteral("pozListesiScreen"),
           .title = QStringLiteral("Poz Listesi"),
           .subtitle = projectName + QStringLiteral(" — sözleşme kalemleri ve metraj hesabı"),
           .failureName = QStringLiteral("pozError"),
           .spinnerOnEachRead = true,
           .askAgainAfterFailure = true},
          parent),
      m_projectId(projectId)
{
    m_model = new RecordTableModel<PozKalemi>(
        {{QStringLiteral("Poz"),
          [](const PozKalemi& k) { return ProjectPageParts::pozTitle(k.kod, k.description); }},
         {QStringLiteral("Miktar"), [this](const PozKalemi& k) { return subtitleOf(k); }},
         {QStringLiteral("Tutar"),
          [](const PozKalemi& k) {
              return TurkishFormat::formatKurus(Money::lineKurus(k.contractQuantity, k.unitPrice));
          }}},
        this);
    // The desktop's swipe: Delete on an item, or "Sil" in its menu.
    addCards(
        m_model,
        {.listName = QStringLiteral("pozList"),
         .deleteActionName = QStringLiteral("pozDeleteAction"),
         .totalCardName = QStringLiteral("pozTotalCard"),
         .totalLabel = QStringLiteral("Sözleşme Toplamı"),
         .totalName = QStringLiteral("sozlesmeToplam"),
         .total = [this] { return TurkishFormat::formatKurus(sozlesmeToplamKurus()); },
         .emptyIcon = QStringLiteral("checklist"),
         .emptyTitle = QStringLiteral("Poz listesi boş"),
         .emptyText = QStringLiteral(
             "Kalem eklemezseniz Hakediş ekranı elle tutar girişiyle çalışmaya devam eder. "
             "Kalem eklerseniz hakediş, girdiğiniz metraja göre otomatik hesaplanır."),
         .emptyName = QStringLiteral("pozEmpty"),
         .addText = QStringLiteral("Poz Kalemi Ekle"),
         .firstName = QStringLiteral("firstPozButton"),
         .addName = QStringLiteral("pozAddFab")},
        [this](const PozKalemi& item) { showEditor(item); }, [this](qint64 id) { deleteItem(id); });
}

void PozListesiScreen::addLine()
{
    showEditor(std::nullopt);
}

qint64 PozListesiScreen::sozlesmeToplamKurus() const
{
    // Adds the rounded line amounts, so the total matches the figures on the cards: three items of
    // 1 × 0,333 show 33 kuruş each and sum to 99, not the 100 that rounding at the end would give.
    // An empty list gives 0.
    qint64 total = 0;
    for (const PozKalemi& item : m_model->rows()) {
        total = Money::add(total, Money::lineKurus(item.contractQuantity, item.unitPrice));
    }
    return total;
}

QString PozListesiScreen::subtitleOf(const PozKalemi& item) const
{
    // An item without an id, or one the survey map does not hold, counts as nothing done.
    const double done = item.id ? m_cumulative.value(*item.id, 0.0) : 0.0;
    // The quantity is shown as a whole number, 12.4 as 12 and 12.5 as 13, while the amount is
    // still computed from the unrounded quantity.
    return TurkishFormat::locale().toString(
               static_cast<qlonglong>(std::llround(item.contractQuantity))) +
           QLatin1Char(' ') + item.unit + QStringLiteral(" × ") +
           TurkishFormat::formatMoney(item.unitPrice) + QStringLiteral(" · %") +
           QString::number(HakedisMetrajService::completionPercent(item, done)) +
           QStringLiteral(" tamamlandı");
}

QCoro::Task<> PozListesiScreen::load()
{
    co_await read<HakedisOperations::PozListesi>(HakedisOperations::pozListesi(m_projectId),
                                                 [this](HakedisOperations::PozListesi read) {
                                                     // The map goes in before the rows, because
                                                     // subtitleOf() looks up the new items in it as soon
                                                     // as a view asks for their text.
                                                     m_cumulative = std::move(read.cumulative);
                                                     m_model->setRows(std::move(read.items));
                                                 });
}

QCoro::Task<> PozListesiScreen::showEditor(std::optional<PozKalemi> existing)
{
    return editLine<PozKalemi>(
        existing,
        // After a failed write the dialog opens again on what was typed.
        [this, editing = existing.has_value()](const std::optional<PozKalemi>& shown) {
            // `editing` is fixed from the first `existing`. A new item that reopens after a failed
            // write has a value in `shown`, yet must still count as new.
            return askDialog<PozKalemiDialog>(this, &PozKalemiDialog::record, shown, editing);
        },
        [this, isNew = !existing](PozKalemi item) {
            if (isNew) {
                item.projectId = m_projectId;
                // A new item goes to the end: with three rows numbered 0 to 2 it gets 3. An edited
                // item keeps its project, place and creation time.
                item.sira = m_model->rowCount();
                item.createdAt = 0;
            }
            return item;
        },
        &HakedisOperations::savePozKalemi);
}

void PozListesiScreen::deleteItem(qint64 itemId)
{
    UndoableDeletion::removeOne<PozKalemi>(
        this, m_model, itemId, HakedisOperations::pozKalemiKey(itemId),
        [](const PozKalemi& item) {
            // This step captures nothing and takes the item as its argument, so it does not lean
            // on the screen when it runs.
            DeferredWrite::run(HakedisOperations::deletePozKalemi(item.id.value_or(0)),
                               QStringLiteral("Poz kalemi silinemedi"));
        },
        QStringLiteral("Poz kalemi silindi"),
        {UndoableDeletion::Placement::AtRememberedPlace, SnackBar::Duration::Timed});
}
