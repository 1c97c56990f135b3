/*
 * Shows the material lines of one purchase invoice as tiles on a page that scrolls as a whole,
 * with their total below. load() reads the lines together with the stock materials, fills the
 * model, and then showLines() fits the widgets to what arrived. The model feeds the tiles, the
 * total and the choice between list and empty note. Adding and editing share showKalemDialog(),
 * which needs the materials from the last load; deleting goes through deleteKalem(), which loads
 * again.
 */
#include "screens/purchasing/alis_faturasi_kalemleri_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "operations/purchasing_operations.h"
#include "screens/purchasing/alis_faturasi_kalemi_dialog.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/clock.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "widgets/divider_line.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/loading_stack.h"
#include "widgets/record_list_view.h"
#include "widgets/record_table_model.h"
#include "widgets/record_tile_delegate.h"
#include "widgets/rows_tall_list.h"
#include "widgets/scroll_page.h"
#include "widgets/stok_format.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"

namespace {

const QColor kLineRust(153, 60, 29);

}  // namespace

AlisFaturasiKalemleriScreen::AlisFaturasiKalemleriScreen(AlisFaturasi fatura, QWidget* parent)
    : LineListPage({.name = QStringLiteral("alisKalemleriScreen"),
                    .title = QStringLiteral("Malzeme Kalemleri"),
                    .failureName = QStringLiteral("alisKalemError"),
                    .failureTitle = QStringLiteral("Yüklenemedi"),
                    .askAgainAfterFailure = true},
                   parent),
      m_fatura(std::move(fatura))
{
    const auto& theme = AppTheme::current();
    // One column from the top, the lines as tall as they are: the page scrolls at its edge.
    const auto [scroll, page, column] = ScrollPage::column(body(), {16, 8, 16, 16}, -1);
    scroll->setObjectName(QStringLiteral("alisKalemScroll"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Kept under a general name because showLines() passes it to showState() once the lines are
    // read.
    m_content = scroll;
    auto* amount =
        namedLabel(QStringLiteral("alisKalemInvoiceAmount"), page,
                   QStringLiteral("Fatura tutarı: ") + TurkishFormat::formatMoney(m_fatura.amount));
    amount->setStyleSheet(QStringLiteral("color: #757575; font-size: 13px;"));
    column->addWidget(amount);
    m_emptyNote = wrappedLabel(
        QStringLiteral("Henüz malzeme eklenmedi — bu kalemler faturanın toplam tutarını "
                       "DEĞİŞTİRMEZ, sadece maliyet takibi ve otomatik fiyat güncellemesi "
                       "içindir."),
        page, QStringLiteral("alisKalemEmptyNote"));
    m_emptyNote->setStyleSheet(QStringLiteral("color: #757575;"));
    column->addWidget(m_emptyNote);

    // The column order matters: the tile delegate below takes its trailing figure from column 2,
    // the amount.
    m_model = new RecordTableModel<AlisFaturasiKalemi>(
        {{QStringLiteral("Açıklama"), [](const AlisFaturasiKalemi& k) { return k.description; }},
         {QStringLiteral("Miktar"), [](const AlisFaturasiKalemi& k) { return subtitleOf(k); }},
         {QStringLiteral("Tutar"),
          [](const AlisFaturasiKalemi& k) {
              // The amount is worked out in kuruş, so 2,5 at ₺120,00 each gives 30000.
              return TurkishFormat::formatKurus(Money::lineKurus(k.miktar, k.birimFiyat));
          }}},
        this);
    m_list = new RecordListView(page);
    m_list->setObjectName(QStringLiteral("alisKalemList"));
    // The list does not scroll by itself here; showLines() gives it the full height of its rows
    // instead.
    scrollsWithPage(m_list);
    m_list->setModel(m_model);
    auto* delegate = new RecordTileDelegate(
        m_list,
        [this](const QModelIndex& index) -> std::optional<RecordTile> {
            const AlisFaturasiKalemi* line = m_model->recordAt(index);
            if (!line) {
                return std::nullopt;
            }
            // Reading the amount from the model's own column keeps the tile and the table on one
            // calculation. The button names are also the keys that the click handler compares.
            return RecordTile{.icon = QStringLiteral("inventory_2"),
                              .color = kLineRust,
                              .title = line->description,
                              .subtitle = subtitleOf(*line),
                              .trailing = index.siblingAtColumn(2).data().toString(),
                              .buttons = {QStringLiteral("edit"), QStringLiteral("delete")}};
        },
        nullptr);
    m_list->setItemDelegate(delegate);
    connect(delegate, &RecordTileDelegate::buttonClicked, this,
            [this](const QModelIndex& index, const QString& button) {
                const AlisFaturasiKalemi* line = m_model->recordAt(index);
                if (!line) {
                    return;
                }
                // Whatever is not "edit" is taken as a delete, so a third button would need its
                // own branch here.
                if (button == QLatin1String("edit")) {
                    // The line is copied into the argument, so the dialog does not depend on the
                    // model's row staying in place while it is open.
                    showKalemDialog(*line);
                } else {
                    deleteKalem(line->id.value_or(0));
                }
            });
    column->addWidget(m_list);

    auto* add = variantButton(QStringLiteral("alisKalemAdd"), QStringLiteral("text"), page,
                              QStringLiteral("Malzeme Ekle"),
                              MaterialIcons::icon(QStringLiteral("add"), theme.scheme.primary, 18));
    connect(add, &QPushButton::clicked, this, [this] { showKalemDialog(std::nullopt); });
    column->addWidget(add, 0, Qt::AlignLeft);

    m_totalRow = new QWidget(page);
    auto* totalColumn = edgeColumn(m_totalRow);
    addDivider(totalColumn, m_totalRow);
    auto* totalLine = new QHBoxLayout;
    auto* totalLabel =
        fontLabel(QStringLiteral("Kalemler Toplamı"), theme.titleMedium(), m_totalRow);
    totalLine->addWidget(totalLabel, 1);
    m_total = namedLabel(QStringLiteral("alisKalemToplam"), theme.font(20, 700), m_totalRow);
    totalLine->addWidget(m_total);
    totalColumn->addLayout(totalLine);
    column->addWidget(m_totalRow);
    // Takes up the spare height, so a short list stays at the top of the page.
    column->addStretch();
    body()->addWidget(m_content);
}

void AlisFaturasiKalemleriScreen::addLine()
{
    showKalemDialog(std::nullopt);
}

// Serves both the quantity column and the tile's subtitle, so the two read the same.
QString AlisFaturasiKalemleriScreen::subtitleOf(const AlisFaturasiKalemi& line)
{
    return StokFormat::quantityWithUnit(line.miktar, line.unit) + QStringLiteral(" × ") +
           TurkishFormat::formatMoney(line.birimFiyat);
}

// Rounding each line first can differ from rounding the sum: two lines of 0,3 × ₺0,11 are 3,3
// kuruş each, so they count as 3 + 3 = 6, while the unrounded 6,6 would become 7. The total
// therefore agrees with the amounts shown on the tiles.
qint64 AlisFaturasiKalemleriScreen::toplamKurus() const
{
    QList<Money::Line> lines;
    for (const AlisFaturasiKalemi& line : m_model->rows()) {
        lines.append({line.miktar, line.birimFiyat});
    }
    return Money::totalKurus(lines);
}

// The materials are stored in the same step as the lines, so a dialog opened from the refreshed
// list offers the choices read with it. When the read reports false, showLines() is skipped and
// the page's content state is not raised from here.
QCoro::Task<> AlisFaturasiKalemleriScreen::load()
{
    const bool shown = co_await read<AlisFaturasiOperations::LinesPage>(
        AlisFaturasiOperations::kalemler(m_fatura.id.value_or(0)),
        [this](AlisFaturasiOperations::LinesPage page) {
            m_materials = std::move(page.materials);
            m_model->setRows(std::move(page.lines));
        });
    if (shown) {
        showLines();
    }
}

// Runs after each successful load and depends on the model already holding the new rows. An empty
// invoice shows the note and hides both the list and the total row.
void AlisFaturasiKalemleriScreen::showLines()
{
    showState(m_content);
    const bool any = m_model->rowCount() > 0;
    m_emptyNote->setVisible(!any);
    m_list->setVisible(any);
    // The list gets exactly the sum of its row heights: three rows of 80 pixels would make it 240
    // high. This has to be worked out again whenever the rows change, or the last ones would be
    // cut off or a gap would remain.
    int height = 0;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        height += m_list->sizeHintForRow(row);
    }
    m_list->setFixedHeight(height);
    m_totalRow->setVisible(any);
    m_total->setText(TurkishFormat::formatKurus(toplamKurus()));
}

QCoro::Task<> AlisFaturasiKalemleriScreen::showKalemDialog(
    std::optional<AlisFaturasiKalemi> existing)
{
    // Fixed once from the original argument. When the dialog opens again after a failed save,
    // `shown` holds the typed input even for a new line, so testing that instead would give the
    // dialog its edit title.
    const bool isNew = !existing;
    return editLine<AlisFaturasiKalemi>(
        existing,
        [this, isNew](const std::optional<AlisFaturasiKalemi>& shown) {
            return askDialog<AlisFaturasiKalemiDialog>(this, &AlisFaturasiKalemiDialog::record,
                                                       shown.value_or(AlisFaturasiKalemi()), !isNew,
                                                       m_materials);
        },
        [this, isNew](AlisFaturasiKalemi line) {
            // Only a new line is given its invoice and creation time here; an edited one brings
            // both along from the stored line through the dialog's record().
            if (isNew) {
                line.alisFaturasiId = m_fatura.id.value_or(0);
                line.createdAt = Clock::nowMs();
            }
            return line;
        },
        &AlisFaturasiOperations::saveKalem);
}

// load() is handed over as a callable because a QCoro task starts running as soon as it is
// created; calling it here would begin the read before the delete was done.
QCoro::Task<> AlisFaturasiKalemleriScreen::deleteKalem(qint64 lineId)
{
    // The lines and their total are read again before the page takes another press.
    co_await doneThenReload(this, AlisFaturasiOperations::deleteKalem(lineId),
                            [this] { return load(); });
}
