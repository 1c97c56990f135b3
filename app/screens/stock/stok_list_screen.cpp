/*
 * Shows the materials from one overview read and leads from there to the editor, the material
 * page, barcode search, export and label printing. load() fills the balances, the values and the
 * rows together; tiles, sorting, total and export then work from that memory without reading the
 * database again. The frame owns loading, selection and deletion, and its refreshed signal brings
 * the total card and the label button up to date. Steps that wait for the database or a dialog
 * check that the screen is still there before they go on.
 */
#include "screens/stock/stok_list_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "operations/stock_operations.h"
#include "screens/stock/barcode_scan_screen.h"
#include "screens/stock/label_count_dialog.h"
#include "screens/stock/stok_malzeme_editor.h"
#include "screens/stock/stok_parts.h"
#include "screens/stock/stok_screen.h"
#include "services/export_service.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "utils/turkish_format.h"
#include "utils/turkish_text.h"
#include "widgets/confirm_question.h"
#include "widgets/edge_layout.h"
#include "widgets/export_share.h"
#include "widgets/floating_action_button.h"
#include "widgets/hint_label.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/push_then_reload.h"
#include "widgets/rounded_panel.h"
#include "widgets/selection_bar.h"
#include "widgets/selection_state.h"
#include "widgets/spotlight_target.h"
#include "widgets/still_shown.h"
#include "widgets/stok_format.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"

namespace {

// The selection bar's room at both ends.
constexpr int kBarInset = 12;

}  // namespace

StokListScreen::StokListScreen(QWidget* parent) : ShellPage(QStringLiteral("Stok/Malzeme"), parent)
{
    setObjectName(QStringLiteral("stokListScreen"));
    m_model = new RecordTableModel<StokMalzeme>(
        {{QStringLiteral("Malzeme"), [](const StokMalzeme& m) { return m.name; }},
         {QStringLiteral("Miktar"),
          [this](const StokMalzeme& m) {
              // Looked up when the cell is asked for, not stored in the row, so the two maps must
              // already match the rows being shown.
              return StokFormat::tileSubtitle(m, balanceOf(m.id.value_or(0)),
                                              valueOf(m.id.value_or(0)));
          }}},
        this);
    QStringList sortLabels;
    for (const auto& option : sortOptions()) {
        sortLabels << option.label;
    }
    // The same model serves as both the records and the list shown: there is no sorting proxy, and
    // a new order means setting the rows again.
    m_frame = new ListScreenFrame(
        this, body(), m_model, m_model,
        {.subtitle = QStringLiteral("Malzeme stok seviyelerini takip et"),
         .head = ListScreenFrame::Head::barUnderRow,
         .name = QStringLiteral("stok"),
         .sortLabels = sortLabels,
         .exports = true,
         .margins = {16, 8, 16, 0},
         .failure = {QStringLiteral("stokListError")},
         // Sales, service and purchase invoices move stock too.
         .tables = {QStringLiteral("stok_malzemeleri"), QStringLiteral("stok_hareketleri")},
         .load = [this] { load(); },
         .listName = QStringLiteral("stokList"),
         .deleteActionName = QStringLiteral("stokDeleteAction"),
         .emptyIcon = QStringLiteral("inventory_2"),
         .emptyText = QStringLiteral("\"Malzeme Ekle\" ile çimento, demir gibi sarf "
                                     "malzemelerinin stok takibini başlatabilirsin."),
         .emptyName = QStringLiteral("stokEmpty"),
         .add = [this] { openEditor(); },
         .addText = QStringLiteral("Malzeme Ekle"),
         .addName = QStringLiteral("stok-add-fab"),
         .firstText = QStringLiteral("İlk malzemeyi ekle"),
         .firstName = QStringLiteral("firstMaterialButton"),
         .selectableRows = ListScreenFrame::Rows::loaded,
         .exportsOnlyWithRows = true,
         .emptyOutsideMargins = true});
    ListActionRow* actions = m_frame->actions();
    QToolButton* scan = headToolButton(
        QStringLiteral("stokScanButton"), QStringLiteral("qr_code_scanner"),
        QStringLiteral("Barkod ile Ara"), actions, AppTheme::current().scheme.onSurface);
    connect(scan, &QToolButton::clicked, this, &StokListScreen::scanBarcode);
    actions->row()->insertWidget(0, scan);
    connect(actions, &ListActionRow::sortChosen, this, &StokListScreen::setSortIndex);
    // QCoro tasks start at once, so the returned task can be dropped here; the export runs on by
    // itself.
    connect(actions, &ListActionRow::exportRequested, this, [this] { exportCsv(); });

    SelectionBar* bar = m_frame->head()->bar();
    bar->setContentsMargins(kBarInset, 0, kBarInset, 0);
    m_printLabels = variantButton(
        QStringLiteral("stokPrintLabelsButton"), QStringLiteral("text"), bar,
        QStringLiteral("Seçilenler için etiket yazdır"),
        MaterialIcons::icon(QStringLiteral("print"), AppTheme::current().scheme.onSurface, 18));
    bar->layout()->addWidget(m_printLabels);
    connect(m_printLabels, &QPushButton::clicked, this, [this] { printLabelsForSelected(); });

    m_totalCard = roundedPanel(m_frame->body()->content(), QStringLiteral("stokTotalCard"),
                               AppTheme::current().scheme.surfaceContainerHigh.name());
    auto* card = paddedRow(m_totalCard, QMargins(16, 14, 16, 14));
    card->addWidget(new QLabel(QStringLiteral("Toplam Stok Değeri (yaklaşık)"), m_totalCard), 1);
    m_total = namedLabel(QStringLiteral("stokTotalValue"), AppTheme::current().titleMedium(),
                         m_totalCard);
    card->addWidget(m_total);
    m_frame->column()->setSpacing(8);
    m_frame->column()->addWidget(m_totalCard);

    SelectionState* selection = m_frame->selection();
    m_frame->paintsTiles<StokMalzeme>([this, selection](const StokMalzeme& material) {
        const qint64 id = material.id.value_or(0);
        const bool critical = StokFormat::isCritical(material, balanceOf(id));
        // A critical material keeps its error colour during selection, but the last argument, the
        // critical mark, is off while selection mode is active.
        return StokParts::tile(QStringLiteral("inventory_2"),
                               critical ? AppTheme::current().scheme.error : Shade::brown500,
                               material.name,
                               StokFormat::tileSubtitle(material, balanceOf(id), valueOf(id)),
                               critical && !selection->isActive());
    });
    // Enter on a card as a tap.
    m_frame->opensWith<StokMalzeme>(
        [this](const StokMalzeme& material) { openMaterial(material, false); }, true);
    m_frame->deletesById<StokMalzeme>(
        QStringLiteral("stok_"),
        // Each one by itself, so that one failure does not keep the others.
        [](qint64 id) { return StockOperations::deleteMalzemeler({id}); },
        QStringLiteral("Malzeme silinemedi"), QStringLiteral("Malzeme silindi"),
        QStringLiteral("%1 malzeme silindi"),
        {UndoableDeletion::Placement::AtRememberedPlace, SnackBar::Duration::Timed});
    // showTotal() also enables the label button, so both depend on this signal and not on load()
    // alone.
    connect(m_frame, &ListScreenFrame::refreshed, this, &StokListScreen::showTotal);
    m_frame->finish();
    SpotlightTarget::mark(m_frame->fab(), m_frame->fab()->objectName());
}

// Index 0 must stay the order by name: inLoadedOrder() sorts with it for the export and the
// labels. Each comparison answers below 0 when `a` comes first. The captured `this` lets the
// quantity order read the current balances.
QList<SortOption<StokMalzeme>> StokListScreen::sortOptions() const
{
    return {
        {QStringLiteral("İsme göre (varsayılan)"),
         [](const StokMalzeme& a, const StokMalzeme& b) {
             return TurkishText::compare(a.name, b.name);
         }},
        {QStringLiteral("Miktara göre (çoktan aza)"),
         [this](const StokMalzeme& a, const StokMalzeme& b) {
             const double x = balanceOf(a.id.value_or(0));
             const double y = balanceOf(b.id.value_or(0));
             // Largest first: balances of 12 and 5 give -1, which puts the 12 ahead. Equal
             // balances give 0.
             return x > y ? -1 : (x < y ? 1 : 0);
         }},
        {QStringLiteral("Son eklenen"),
         [](const StokMalzeme& a, const StokMalzeme& b) {
             return a.createdAt > b.createdAt ? -1 : (a.createdAt < b.createdAt ? 1 : 0);
         }},
    };
}

QCoro::Task<> StokListScreen::load()
{
    const bool shown = co_await m_frame->read<StockOperations::Overview>(
        StockOperations::overview(), [this](StockOperations::Overview overview) {
            // The maps go in before the sort and setRows(), because the quantity order and the
            // tiles both read balanceOf(). With the rows first, they would be sorted and drawn
            // from the previous load's balances.
            m_balances = overview.balances;
            m_values = overview.values;
            sortByOption(overview.materials, sortOptions(), sortIndex());
            m_model->setRows(overview.materials);
        });
    // `loaded` is emitted only when the read reports that its result was shown, so a listener can
    // rely on the rows being in place.
    if (shown) {
        emit loaded();
    }
}

double StokListScreen::totalValue() const
{
    double total = 0;
    // Sums the valuations and not the rows, so a card taken out while its deletion waits still
    // counts until the next load.
    for (const StokValue& value : m_values) {
        total += value.value();
    }
    return total;
}

int StokListScreen::sortIndex() const
{
    return m_frame->actions()->sortButton()->selectedIndex();
}

void StokListScreen::setSortIndex(int index)
{
    // The button is set first because load() takes its order from it; a later reload then keeps
    // this choice. The rows in memory are sorted again without a read.
    m_frame->actions()->sortButton()->setSelectedIndex(index);
    QList<StokMalzeme> rows = m_model->rows();
    sortByOption(rows, sortOptions(), index);
    m_model->setRows(rows);
}

void StokListScreen::showTotal()
{
    const double total = totalValue();
    // The row count is tested as well because m_values may still hold amounts after the last card
    // was taken out.
    m_totalCard->setVisible(total > 0 && m_model->rowCount() > 0);
    m_total->setText(TurkishFormat::formatMoney(total));
    m_printLabels->setEnabled(m_frame->selection()->count() > 0);
}

QList<StokMalzeme> StokListScreen::inLoadedOrder() const
{
    // Works on a copy, so the order on the screen stays as the user chose it.
    QList<StokMalzeme> rows = m_model->rows();
    sortByOption(rows, sortOptions(), 0);
    return rows;
}

void StokListScreen::openEditor(const QString& barkod)
{
    // Without a stack no page is made (as pushNew does), rather than a window of its own.
    if (PageStack::of(this)) {
        m_frame->pushEditor(new StokMalzemeEditor(std::nullopt, barkod), &StokMalzemeEditor::saved);
    }
}

void StokListScreen::openMaterial(const StokMalzeme& material, bool movementPrompt)
{
    // Without a stack no page is made (as pushNew does), rather than a window of its own.
    if (PageStack::of(this)) {
        // Movements made on the material's page change its balance and value, so the list is read
        // again afterwards.
        pushThenReload(this, new StokScreen(material, movementPrompt),
                       [this] { m_frame->requestLoad(); });
    }
}

void StokListScreen::scanBarcode()
{
    // Capturing `this` needs no guard of its own: open() drops the code when its context, this
    // screen, has gone.
    BarcodeScanScreen::open(this, QStringLiteral("Barkod ile Ara"),
                            [this](const QString& code) { lookUpCode(code); });
}

// `code` is taken by value because the coroutine outlives the call: a reference could dangle once
// it has waited for the database.
QCoro::Task<> StokListScreen::lookUpCode(QString code)
{
    const QPointer<QWidget> self(this);
    // Two levels of optional keep two outcomes apart: an empty outer one means the lookup brought
    // no answer to act on, an empty inner one that no material has this barcode. Only the second
    // leads to the offer below.
    const std::optional<std::optional<StokMalzeme>> found =
        co_await awaitValue(self, StockOperations::byBarkod(code));
    if (!found) {
        co_return;
    }
    if (*found) {
        // The `true` asks for the movement prompt, which a tap on a card does not.
        openMaterial(**found, true);
        co_return;
    }
    // The question is asked first and isStillShown() tested after it, since the screen may go
    // while the dialog is open.
    if (confirmQuestion(this, QStringLiteral("Eşleşen malzeme yok"),
                        QStringLiteral("\"%1\" barkodlu bir malzeme bulunamadı. Bu barkodla yeni "
                                       "bir malzeme oluşturulsun mu?")
                            .arg(code),
                        QStringLiteral("Yeni Malzeme Oluştur")) &&
        isStillShown(self)) {
        openEditor(code);
    }
}

QList<QStringList> StokListScreen::csvRows() const
{
    QList<QStringList> rows;
    for (const StokMalzeme& material : inLoadedOrder()) {
        // A critical level of 0 or below means none is set and leaves its cell empty, while a
        // level of 10 is written out. The cells must keep the order of the headings in
        // exportCsv().
        rows.append({material.name, material.unit,
                     ExportService::quantity(balanceOf(material.id.value_or(0))),
                     material.criticalLevel > 0 ? ExportService::quantity(material.criticalLevel)
                                                : QString()});
    }
    return rows;
}

QCoro::Task<QString> StokListScreen::exportCsv()
{
    return saveCsv(this, QStringLiteral("Orvanta_Stok"),
                   {QStringLiteral("Malzeme"), QStringLiteral("Birim"),
                    QStringLiteral("Mevcut Miktar"), QStringLiteral("Kritik Seviye")},
                   csvRows(), QStringLiteral("Stok/Malzeme"));
}

QCoro::Task<> StokListScreen::printLabelsForSelected()
{
    const QPointer<QWidget> self(this);
    // The choice is copied before the dialog opens, so later changes to the rows or the selection
    // do not alter it. The labels follow the order by name, whatever order is shown.
    QList<StokMalzeme> chosen = inLoadedOrder();
    chosen.removeIf([this](const StokMalzeme& material) {
        return !m_frame->selection()->isSelected(material.id.value_or(0));
    });
    if (chosen.isEmpty()) {
        co_return;
    }
    const std::optional<int> count =
        askDialog<LabelCountDialog>(this, &LabelCountDialog::count,
                                    QStringLiteral("%1 Ürün için Etiket Yazdır").arg(chosen.size()),
                                    QStringLiteral("Ürün başına kaç adet?"));
    // Stops on a cancelled dialog, on a count of 0 or below, and when the screen went while the
    // dialog was open. Nothing has been stored by then and the selection stays.
    if (!count || *count <= 0 || !isStillShown(self)) {
        co_return;
    }
    // The labels are printed from the records returned here, not from `chosen`, whose copies were
    // made before the barcodes were ensured.
    const std::optional<QList<StokMalzeme>> coded =
        co_await awaitStored(self, StockOperations::ensureBarkodlar(chosen));
    if (!coded) {
        co_return;
    }
    // Selection mode ends only after the barcodes are stored, so a cancelled or failed attempt
    // leaves the materials selected for another try.
    m_frame->selection()->setActive(false);
    co_await StokParts::printLabels(this, *coded, *count);
}
