#include "screens/stock/stok_list_screen.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "operations/data_changes.h"
#include "operations/deferred_write.h"
#include "operations/stock_operations.h"
#include "screens/help/spotlight_target.h"
#include "screens/stock/barcode_scan_screen.h"
#include "screens/stock/label_count_dialog.h"
#include "screens/stock/stok_format.h"
#include "screens/stock/stok_malzeme_editor.h"
#include "screens/stock/stok_screen.h"
#include "screens/stock/stok_tile_delegate.h"
#include "services/app_shortcut_registry.h"
#include "services/barcode_label_service.h"
#include "services/export_service.h"
#include "services/file_share_service.h"
#include "services/ui/print_service.h"
#include "services/undo_service.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/confirm_question.h"
#include "widgets/empty_state.h"
#include "widgets/floating_action_button.h"
#include "widgets/loading_stack.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/record_table_model.h"
#include "widgets/selection_bar.h"
#include "widgets/selection_state.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/undoable_deletion.h"

namespace {

const QColor kBrown(0x79, 0x55, 0x48);
const QString kMaterials = QStringLiteral("stok_malzemeleri");
const QString kMovements = QStringLiteral("stok_hareketleri");

QToolButton* toolButton(const QString& name, const QString& icon, const QString& tip,
                        QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setIcon(MaterialIcons::icon(icon, AppTheme::current().scheme.onSurface));
    return button;
}

}  // namespace

StokListScreen::StokListScreen(QWidget* parent) : ShellPage(QStringLiteral("Stok/Malzeme"), parent)
{
    setObjectName(QStringLiteral("stokListScreen"));
    m_selection = new SelectionState(this);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 8, 0);
    bar->addWidget(moduleSubtitleBar(QStringLiteral("Malzeme stok seviyelerini takip et"), this),
                   1);
    m_normalActions = new QWidget(this);
    auto* normal = new QHBoxLayout(m_normalActions);
    normal->setContentsMargins(0, 0, 0, 0);
    auto* scan = toolButton(QStringLiteral("stokScanButton"), QStringLiteral("qr_code_scanner"),
                            QStringLiteral("Barkod ile Ara"), m_normalActions);
    connect(scan, &QToolButton::clicked, this, &StokListScreen::scanBarcode);
    normal->addWidget(scan);
    m_enterSelection = SelectionBar::makeEnterButton(m_selection, m_normalActions);
    normal->addWidget(m_enterSelection);
    QStringList labels;
    for (const auto& option : sortOptions()) {
        labels << option.label;
    }
    m_sort = new SortMenuButton(labels, 0, m_normalActions);
    connect(m_sort, &SortMenuButton::optionSelected, this, &StokListScreen::setSortIndex);
    normal->addWidget(m_sort);
    m_export = toolButton(QStringLiteral("stokExportButton"), QStringLiteral("table_view"),
                          QStringLiteral("Excel'e Aktar"), m_normalActions);
    connect(m_export, &QToolButton::clicked, this, &StokListScreen::exportCsv);
    normal->addWidget(m_export);
    bar->addWidget(m_normalActions);
    body()->addLayout(bar);

    m_selectionActions = new QWidget(this);
    auto* selecting = new QHBoxLayout(m_selectionActions);
    selecting->setContentsMargins(12, 0, 12, 0);
    auto* selectionBar = new SelectionBar(m_selection, m_selectionActions);
    selecting->addWidget(selectionBar, 1);
    m_printLabels = new QPushButton(
        MaterialIcons::icon(QStringLiteral("print"), AppTheme::current().scheme.onSurface, 18),
        QStringLiteral("Seçilenler için etiket yazdır"), m_selectionActions);
    m_printLabels->setObjectName(QStringLiteral("stokPrintLabelsButton"));
    m_printLabels->setProperty("variant", QStringLiteral("text"));
    selecting->addWidget(m_printLabels);
    body()->addWidget(m_selectionActions);
    connect(selectionBar, &SelectionBar::selectAllRequested, this,
            [this] { m_selection->selectAll(*m_model); });
    connect(selectionBar, &SelectionBar::deleteRequested, this, &StokListScreen::bulkDelete);
    connect(m_printLabels, &QPushButton::clicked, this, [this] { printLabelsForSelected(); });
    connect(m_selection, &SelectionState::changed, this, &StokListScreen::onSelectionChanged);

    m_body = new LoadingStack(this);
    body()->addWidget(m_body, 1);
    auto* first = new QPushButton(MaterialIcons::icon(QStringLiteral("add"), Qt::white, 18),
                                  QStringLiteral("İlk malzemeyi ekle"));
    first->setObjectName(QStringLiteral("firstMaterialButton"));
    first->setProperty("variant", QStringLiteral("filled"));
    connect(first, &QPushButton::clicked, this, [this] { openEditor(); });
    m_empty = new EmptyState(QStringLiteral("inventory_2"), QStringLiteral("Kayıt yok"),
                             QStringLiteral("\"Malzeme Ekle\" ile çimento, demir gibi sarf "
                                            "malzemelerinin stok takibini başlatabilirsin."),
                             first, m_body);
    m_empty->setObjectName(QStringLiteral("stokEmpty"));
    m_body->addWidget(m_empty);

    m_content = new QWidget(m_body);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(16, 8, 16, 0);
    column->setSpacing(8);
    const auto& scheme = AppTheme::current().scheme;
    m_totalCard = new QFrame(m_content);
    m_totalCard->setObjectName(QStringLiteral("stokTotalCard"));
    m_totalCard->setStyleSheet(
        QStringLiteral("#stokTotalCard { background: %1; border-radius: 12px; }")
            .arg(scheme.surfaceContainerHigh.name()));
    auto* card = new QHBoxLayout(m_totalCard);
    card->setContentsMargins(16, 14, 16, 14);
    card->addWidget(new QLabel(QStringLiteral("Toplam Stok Değeri (yaklaşık)"), m_totalCard), 1);
    m_total = new QLabel(m_totalCard);
    m_total->setObjectName(QStringLiteral("stokTotalValue"));
    m_total->setFont(AppTheme::current().titleMedium());
    card->addWidget(m_total);
    column->addWidget(m_totalCard);

    m_model = new RecordTableModel<StokMalzeme>(
        {{QStringLiteral("Malzeme"), [](const StokMalzeme& m) { return m.name; }},
         {QStringLiteral("Miktar"),
          [this](const StokMalzeme& m) {
              return StokFormat::tileSubtitle(m, balanceOf(m.id.value_or(0)),
                                              valueOf(m.id.value_or(0)));
          }}},
        this);
    m_list = new QListView(m_content);
    m_list->setObjectName(QStringLiteral("stokList"));
    m_list->setModel(m_model);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setItemDelegate(new StokTileDelegate(
        [this](const QModelIndex& index) -> std::optional<StokTileDelegate::Tile> {
            const StokMalzeme* material = m_model->recordAt(index);
            if (!material) {
                return std::nullopt;
            }
            const qint64 id = material->id.value_or(0);
            const bool critical = StokFormat::isCritical(*material, balanceOf(id));
            StokTileDelegate::Tile tile;
            tile.icon = QStringLiteral("inventory_2");
            tile.color = critical ? AppTheme::current().scheme.error : kBrown;
            tile.title = material->name;
            tile.subtitle = StokFormat::tileSubtitle(*material, balanceOf(id), valueOf(id));
            tile.warning = critical;
            if (m_selection->isActive()) {
                tile.checked = m_selection->isSelected(id);
            }
            return tile;
        },
        m_list));
    connect(m_list, &QListView::clicked, this, &StokListScreen::activate);
    connect(m_list, &QListView::activated, this, &StokListScreen::activate);
    // The desktop's swipe: Delete on a row, or the row's menu.
    auto* remove = new QAction(QStringLiteral("Sil"), m_list);
    remove->setObjectName(QStringLiteral("stokDeleteAction"));
    remove->setShortcut(QKeySequence::Delete);
    remove->setShortcutContext(Qt::WidgetShortcut);
    m_list->addAction(remove);
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(remove, &QAction::triggered, this, [this] {
        if (m_selection->isActive()) {
            return;
        }
        if (const StokMalzeme* material = m_model->recordAt(m_list->currentIndex())) {
            deleteOne(material->id.value_or(0));
        }
    });
    column->addWidget(m_list, 1);
    m_body->addWidget(m_content);

    m_fab = new FloatingActionButton(QStringLiteral("add"), QStringLiteral("Malzeme Ekle"), this);
    m_fab->setObjectName(QStringLiteral("stok-add-fab"));
    SpotlightTarget::mark(m_fab, m_fab->objectName());
    connect(m_fab, &QPushButton::clicked, this, [this] { openEditor(); });

    AppShortcutRegistry::registerAddNew(this, [this] { openEditor(); });
    // Sales, service and purchase invoices move stock too.
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                if (!m_loading && (tables.contains(kMaterials) || tables.contains(kMovements))) {
                    QTimer::singleShot(0, this, [this] { load(); });
                }
            });
    fill();
    QTimer::singleShot(0, this, [this] { load(); });
}

StokListScreen::~StokListScreen()
{
    AppShortcutRegistry::unregisterAddNew(this);
}

QList<SortOption<StokMalzeme>> StokListScreen::sortOptions() const
{
    return {
        {QStringLiteral("İsme göre (varsayılan)"),
         [](const StokMalzeme& a, const StokMalzeme& b) {
             return QString::compare(a.name, b.name);
         }},
        {QStringLiteral("Miktara göre (çoktan aza)"),
         [this](const StokMalzeme& a, const StokMalzeme& b) {
             const double x = balanceOf(a.id.value_or(0));
             const double y = balanceOf(b.id.value_or(0));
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
    const QPointer<QWidget> self(this);
    StockOperations::Overview overview;
    try {
        overview = co_await StockOperations::overview();
    } catch (...) {
        if (isStillShown(self)) {
            showFailure();
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    overview.materials.removeIf([this](const StokMalzeme& material) {
        return m_pending.contains(material.id.value_or(0));
    });
    m_materials = overview.materials;
    m_balances = overview.balances;
    m_values = overview.values;
    m_loading = false;
    fill();
    emit loaded();
}

double StokListScreen::totalValue() const
{
    double total = 0;
    for (const StokValue& value : m_values) {
        total += value.value();
    }
    return total;
}

int StokListScreen::sortIndex() const
{
    return m_sort->selectedIndex();
}

void StokListScreen::setSortIndex(int index)
{
    m_sort->setSelectedIndex(index);
    fill();
}

void StokListScreen::fill()
{
    const bool selecting = m_selection->isActive();
    m_normalActions->setVisible(!selecting);
    m_selectionActions->setVisible(selecting);
    m_fab->setVisible(!selecting);
    m_enterSelection->setEnabled(!m_materials.isEmpty());
    m_export->setVisible(!m_materials.isEmpty());
    m_printLabels->setEnabled(m_selection->count() > 0);
    if (m_loading) {
        m_body->showLoading();
        return;
    }
    QList<StokMalzeme> shown = m_materials;
    sortByOption(shown, sortOptions(), sortIndex());
    m_model->setRows(shown);
    const double total = totalValue();
    m_totalCard->setVisible(total > 0);
    m_total->setText(TurkishFormat::formatMoney(total));
    m_body->setCurrentWidget(m_materials.isEmpty() ? m_empty : m_content);
}

void StokListScreen::onSelectionChanged()
{
    fill();
    m_list->viewport()->update();
}

void StokListScreen::activate(const QModelIndex& index)
{
    const StokMalzeme* material = m_model->recordAt(index);
    if (!material) {
        return;
    }
    if (m_selection->isActive()) {
        m_selection->toggle(material->id.value_or(0));
        return;
    }
    openMaterial(*material, false);
}

void StokListScreen::openEditor(const QString& barkod)
{
    PageStack* stack = PageStack::of(this);
    if (!stack) {
        return;
    }
    auto* editor = new StokMalzemeEditor(std::nullopt, barkod);
    connect(editor, &StokMalzemeEditor::saved, this, [this] { load(); });
    stack->push(editor);
}

void StokListScreen::openMaterial(const StokMalzeme& material, bool movementPrompt)
{
    PageStack* stack = PageStack::of(this);
    if (!stack) {
        return;
    }
    auto* page = new StokScreen(material, movementPrompt);
    connect(page, &QObject::destroyed, this, [this] { load(); });
    stack->push(page);
}

void StokListScreen::scanBarcode()
{
    BarcodeScanScreen::open(this, QStringLiteral("Barkod ile Ara"),
                            [this](const QString& code) { lookUpCode(code); });
}

QCoro::Task<> StokListScreen::lookUpCode(QString code)
{
    const QPointer<QWidget> self(this);
    std::optional<StokMalzeme> found;
    try {
        found = co_await StockOperations::byBarkod(code);
    } catch (...) {
        if (self) {
            showFailure();
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    if (found) {
        openMaterial(*found, true);
        co_return;
    }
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
    for (const StokMalzeme& material : m_materials) {
        rows.append({material.name, material.unit,
                     StokFormat::quantity(balanceOf(material.id.value_or(0))),
                     material.criticalLevel > 0 ? StokFormat::quantity(material.criticalLevel)
                                                : QString()});
    }
    return rows;
}

void StokListScreen::exportCsv()
{
    try {
        const QString path = ExportService::buildGenericCsv(
            QStringLiteral("Orvanta_Stok"),
            {QStringLiteral("Malzeme"), QStringLiteral("Birim"), QStringLiteral("Mevcut Miktar"),
             QStringLiteral("Kritik Seviye")},
            csvRows());
        FileShareService::shareFiles({path}, QStringLiteral("Stok/Malzeme"));
    } catch (...) {
        showFailure();
    }
}

void StokListScreen::deleteOne(qint64 id)
{
    const auto found = std::find_if(m_materials.cbegin(), m_materials.cend(),
                                    [id](const StokMalzeme& m) { return m.id == id; });
    if (found == m_materials.cend()) {
        return;
    }
    scheduleDeletion({*found}, QStringLiteral("stok_") + QString::number(id),
                     QStringLiteral("Malzeme silindi"));
}

void StokListScreen::bulkDelete()
{
    QList<StokMalzeme> removed;
    for (const StokMalzeme& material : m_materials) {
        if (m_selection->isSelected(material.id.value_or(0))) {
            removed.append(material);
        }
    }
    m_selection->setActive(false);
    if (removed.isEmpty()) {
        return;
    }
    scheduleDeletion(removed, UndoService::bulkKey(QStringLiteral("stok_")),
                     QStringLiteral("%1 malzeme silindi").arg(removed.size()));
}

void StokListScreen::scheduleDeletion(const QList<StokMalzeme>& removed, const QString& key,
                                      const QString& message)
{
    QList<qint64> ids;
    for (const StokMalzeme& material : removed) {
        ids.append(material.id.value_or(0));
        m_pending.insert(material.id.value_or(0));
    }
    m_materials.removeIf([&ids](const StokMalzeme& m) { return ids.contains(m.id.value_or(0)); });
    fill();
    const QPointer<StokListScreen> self(this);
    const auto release = [self, ids] {
        if (self) {
            for (const qint64 id : ids) {
                self->m_pending.remove(id);
            }
        }
    };
    UndoableDeletion::schedule(
        this, key,
        [ids, release] {
            // Each one by itself, so that one failure does not keep the others.
            try {
                DeferredWrite::run(StockOperations::deleteMalzemeler(ids),
                                   QStringLiteral("Malzeme silinemedi"));
            } catch (...) {
                release();
                throw;
            }
            release();
        },
        message,
        [self, removed, release] {
            release();
            if (self) {
                self->m_materials.append(removed);
                self->fill();
            }
        });
}

QCoro::Task<> StokListScreen::printLabelsForSelected()
{
    const QPointer<QWidget> self(this);
    QList<StokMalzeme> chosen;
    for (const StokMalzeme& material : m_materials) {
        if (m_selection->isSelected(material.id.value_or(0))) {
            chosen.append(material);
        }
    }
    if (chosen.isEmpty()) {
        co_return;
    }
    const std::optional<int> count =
        LabelCountDialog::ask(this, QStringLiteral("%1 Ürün için Etiket Yazdır").arg(chosen.size()),
                              QStringLiteral("Ürün başına kaç adet?"));
    if (!count || *count <= 0 || !isStillShown(self)) {
        co_return;
    }
    try {
        chosen = co_await StockOperations::ensureBarkodlar(chosen);
        if (!self) {
            co_return;
        }
        m_selection->setActive(false);
        PrintService::layoutPdf(BarcodeLabelService::buildLabelSheet(chosen, *count),
                                QStringLiteral("Document"));
    } catch (...) {
        if (isStillShown(self)) {
            showFailure();
        }
    }
}

void StokListScreen::showFailure()
{
    SnackBar::show(this, friendlyError(std::current_exception()));
}

void StokListScreen::resizeEvent(QResizeEvent* event)
{
    ShellPage::resizeEvent(event);
    placeFab();
}

void StokListScreen::placeFab()
{
    m_fab->move(width() - m_fab->width() - 24, height() - m_fab->height() - 24);
    m_fab->raise();
}
