#include "screens/stock/stok_screen.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/stok_value_service.h"
#include "operations/deferred_write.h"
#include "operations/stock_operations.h"
#include "screens/stock/hareket_dialog.h"
#include "screens/stock/hareket_turu_dialog.h"
#include "screens/stock/label_count_dialog.h"
#include "screens/stock/stok_format.h"
#include "screens/stock/stok_malzeme_editor.h"
#include "screens/stock/stok_parts.h"
#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/confirm_question.h"
#include "widgets/edge_layout.h"
#include "widgets/empty_state.h"
#include "widgets/floating_action_button.h"
#include "widgets/hint_label.h"
#include "widgets/loading_stack.h"
#include "widgets/page_stack.h"
#include "widgets/popup_actions.h"
#include "widgets/qr_code_dialog.h"
#include "widgets/record_list_view.h"
#include "widgets/record_table_model.h"
#include "widgets/rounded_panel.h"
#include "widgets/still_shown.h"
#include "widgets/undoable_deletion.h"
#include "widgets/write_feedback.h"

namespace {

constexpr int kHeaderIcon = 40;
constexpr int kFabMargin = 24;
constexpr int kFabGap = 12;
const QString kMovementKeyPrefix = QStringLiteral("stokhareket_");

}  // namespace

StokScreen::StokScreen(StokMalzeme malzeme, bool openMovementPrompt, QWidget* parent)
    : ShellPage(malzeme.name, parent),
      m_malzeme(std::move(malzeme)),
      m_openMovementPrompt(openMovementPrompt)
{
    setObjectName(QStringLiteral("stokScreen"));
    m_title = findChild<QLabel*>(QStringLiteral("pageTitle"));
    const auto& theme = AppTheme::current();

    m_body = new LoadingStack(this);
    body()->addWidget(m_body, 1);
    m_content = new QWidget(m_body);
    auto* column = edgeColumn(m_content, 8);

    QFrame* header = roundedPanel(m_content, QStringLiteral("stokHeader"),
                                  theme.scheme.surfaceContainerHigh.name());
    auto* row = paddedRow(header, QMargins(16, 14, 8, 14), 12);
    auto* icon =
        iconOnlyLabel(QStringLiteral("inventory_2"), theme.scheme.primary, kHeaderIcon, header);
    row->addWidget(icon);
    auto* numbers = new QVBoxLayout;
    m_quantity = namedLabel(QStringLiteral("stokHeaderQuantity"), theme.headlineSmall(), header);
    numbers->addWidget(m_quantity);
    m_value = new QLabel(header);
    m_value->setObjectName(QStringLiteral("stokHeaderValue"));
    QPalette grey = m_value->palette();
    grey.setColor(QPalette::WindowText, theme.scheme.onSurfaceVariant);
    m_value->setPalette(grey);
    numbers->addWidget(m_value);
    row->addLayout(numbers, 1);
    m_warning = iconOnlyLabel(QStringLiteral("warning"), theme.scheme.error, 28, header);
    m_warning->setObjectName(QStringLiteral("stokHeaderWarning"));
    m_warning->setToolTip(QStringLiteral("Kritik seviyenin altında"));
    row->addWidget(m_warning);

    QToolButton* menu = menuButton(
        header, QStringLiteral("stokMenuButton"), QStringLiteral("stokMenu"),
        {{QStringLiteral("QR Kod Göster"), QStringLiteral("stokQrAction"),
          [this] { showQrCode(); }},
         {QStringLiteral("Barkod Etiketi Yazdır"), QStringLiteral("stokLabelAction"),
          [this] { printBarcodeLabel(); }},
         {QStringLiteral("Düzenle"), QStringLiteral("stokEditAction"), [this] { edit(); }},
         {QStringLiteral("Sil"), QStringLiteral("stokDeleteMaterialAction"),
          [this] { deleteMalzeme(); }}});
    m_menu = menu->menu();
    row->addWidget(menu, 0, Qt::AlignTop);
    column->addWidget(header);

    auto* listArea = new QStackedWidget(m_content);
    m_empty = new EmptyState(QStringLiteral("inventory_2"), QStringLiteral("Henüz hareket yok"),
                             QStringLiteral("\"Giriş\" ile ilk stok kaydını ekleyebilirsin."),
                             nullptr, listArea);
    m_empty->setObjectName(QStringLiteral("stokMovementsEmpty"));
    listArea->addWidget(m_empty);

    m_model = new RecordTableModel<StokHareket>(
        {{QStringLiteral("Hareket"),
          [this](const StokHareket& h) {
              QString text = StokFormat::quantityWithUnit(h.miktar, m_malzeme.unit);
              return text.prepend(h.tur == StokHareketTuru::giris ? u'+' : u'-');
          }}},
        this);
    m_list = new RecordListView(listArea);
    m_list->setObjectName(QStringLiteral("stokMovementList"));
    m_list->setModel(m_model);
    m_list->setUniformItemSizes(true);
    m_list->setItemDelegate(new RecordTileDelegate(
        m_list,
        [this](const QModelIndex& index) -> std::optional<RecordTile> {
            const StokHareket* movement = m_model->recordAt(index);
            if (!movement) {
                return std::nullopt;
            }
            const bool in = movement->tur == StokHareketTuru::giris;
            QStringList parts{
                TurkishFormat::formatLongDate(QDateTime::fromMSecsSinceEpoch(movement->ts))};
            const QString project = projectName(movement->projectId);
            if (!project.isEmpty()) {
                parts.append(project);
            }
            if (!movement->note.isEmpty()) {
                parts.append(movement->note);
            }
            return StokParts::tile(in ? QStringLiteral("add") : QStringLiteral("remove"),
                                   in ? Shade::green800 : Shade::orange800, index.data().toString(),
                                   parts.join(QStringLiteral("  ·  ")));
        },
        nullptr));
    // The desktop's swipe: Delete on a row, or the row's menu.
    m_list->addDeleteAction(QStringLiteral("stokMovementDeleteAction"),
                            [this](const QModelIndex& index) {
                                if (const StokHareket* movement = m_model->recordAt(index)) {
                                    deleteHareket(movement->id.value_or(0));
                                }
                            });
    listArea->addWidget(m_list);
    column->addWidget(listArea, 1);
    connect(m_model, &QAbstractItemModel::modelReset, listArea, [this, listArea] {
        listArea->setCurrentWidget(m_model->rowCount() > 0 ? static_cast<QWidget*>(m_list)
                                                           : m_empty);
    });
    m_body->addWidget(m_content);

    m_in = new FloatingActionButton(QStringLiteral("add"), QStringLiteral("Giriş"), this);
    m_in->setObjectName(QStringLiteral("stokGirisButton"));
    m_out = new FloatingActionButton(QStringLiteral("remove"), QStringLiteral("Çıkış"), this);
    m_out->setObjectName(QStringLiteral("stokCikisButton"));
    m_in->setColors(Shade::green800, Qt::white);
    m_out->setColors(Shade::orange800, Qt::white);
    m_in->followCorner(kFabMargin, kFabMargin);
    m_out->followCorner(kFabMargin + m_in->width() + kFabGap, kFabMargin);
    connect(m_in, &QPushButton::clicked, this,
            [this] { showHareketDialog(StokHareketTuru::giris); });
    connect(m_out, &QPushButton::clicked, this,
            [this] { showHareketDialog(StokHareketTuru::cikis); });

    fill();
    QTimer::singleShot(0, this, [this] { load(); });
}

QCoro::Task<> StokScreen::load()
{
    std::optional<StockOperations::MaterialPage> page =
        co_await awaitValue(this, StockOperations::materialPage(m_malzeme.id.value_or(0)));
    if (!page) {
        co_return;
    }
    // A movement whose deletion still waits stays out until it has run or is taken back.
    UndoableDeletion::leaveOutWaiting(page->movements, kMovementKeyPrefix);
    m_movements = page->movements;
    m_projects = page->projects;
    sortNewestFirst();
    m_loading = false;
    fill();
    emit loaded();
    if (m_openMovementPrompt) {
        // After this load has returned, so that the question does not hold it open.
        QTimer::singleShot(0, this, &StokScreen::promptHareketTuru);
    }
}

void StokScreen::sortNewestFirst()
{
    QList<StokHareket> oldest = StokValueService::inTimeOrder(m_movements);
    std::reverse(oldest.begin(), oldest.end());
    m_movements = oldest;
}

double StokScreen::miktar() const
{
    double balance = 0;
    for (const StokHareket& movement : m_movements) {
        balance += movement.tur == StokHareketTuru::giris ? movement.miktar : -movement.miktar;
    }
    return balance;
}

StokValue StokScreen::stokValue() const
{
    return StokValueService::evaluate(StokValueService::inTimeOrder(m_movements));
}

QString StokScreen::projectName(std::optional<qint64> id) const
{
    if (!id) {
        return {};
    }
    for (const Project& project : m_projects) {
        if (project.id == id) {
            return project.name;
        }
    }
    return {};
}

void StokScreen::fill()
{
    if (m_title) {
        m_title->setText(m_malzeme.name);
    }
    if (m_loading) {
        m_body->showLoading();
        return;
    }
    const double balance = miktar();
    const StokValue value = stokValue();
    m_quantity->setText(StokFormat::quantityWithUnit(balance, m_malzeme.unit));
    m_warning->setVisible(StokFormat::isCritical(m_malzeme, balance));
    m_value->setVisible(value.averageCost > 0);
    m_value->setText(QStringLiteral("≈ ") + TurkishFormat::formatMoney(value.value()));
    m_model->setRows(m_movements);
    m_body->setCurrentWidget(m_content);
}

void StokScreen::promptHareketTuru()
{
    const QPointer<QWidget> self(this);
    if (!isStillShown(self)) {
        return;
    }
    const std::optional<StokHareketTuru> tur =
        askDialog<HareketTuruDialog>(this, &HareketTuruDialog::chosen, m_malzeme.name);
    if (tur && isStillShown(self)) {
        showHareketDialog(*tur);
    }
}

QCoro::Task<> StokScreen::showHareketDialog(StokHareketTuru tur)
{
    const QPointer<QWidget> self(this);
    const qint64 id = m_malzeme.id.value_or(0);
    const std::optional<StokHareket> typed = askDialog<HareketDialog>(
        this, [id](HareketDialog& dialog) { return dialog.movement(id); }, tur, m_malzeme.unit,
        m_projects, Clock::nowMs());
    if (!typed) {
        co_return;
    }
    if (tur == StokHareketTuru::cikis) {
        const double onHand = stokValue().quantity;
        if (typed->miktar > onHand &&
            !confirmQuestion(this, QStringLiteral("Elde olandan fazla çıkış"),
                             QStringLiteral("Elinizde %1 görünüyor ama %2 çıkış giriyorsunuz. "
                                            "Yine de kaydedilsin mi?")
                                 .arg(StokFormat::quantityWithUnit(onHand, m_malzeme.unit),
                                      StokFormat::quantityWithUnit(typed->miktar, m_malzeme.unit)),
                             QStringLiteral("Yine de Kaydet"))) {
            co_return;
        }
        if (!isStillShown(self)) {
            co_return;
        }
    }
    const std::optional<StokHareket> stored =
        co_await awaitValue(self, StockOperations::addHareket(*typed));
    if (stored) {
        load();
    }
}

void StokScreen::deleteHareket(qint64 id)
{
    const std::optional<StokHareket> movement = UndoableDeletion::takeById(m_movements, id);
    if (!movement) {
        return;
    }
    fill();
    UndoableDeletion::schedule(
        this, kMovementKeyPrefix + QString::number(id),
        [id] {
            DeferredWrite::run(StockOperations::deleteHareket(id),
                               QStringLiteral("Hareket silinemedi"));
        },
        QStringLiteral("Hareket silindi"),
        [this, movement = *movement] {
            m_movements.append(movement);
            sortNewestFirst();
            fill();
        });
}

void StokScreen::showQrCode()
{
    showQrCodeDialog(this,
                     QStringLiteral("orvo:malzeme:") + QString::number(m_malzeme.id.value_or(0)),
                     m_malzeme.name);
}

QCoro::Task<> StokScreen::printBarcodeLabel()
{
    const std::optional<StokMalzeme> coded =
        co_await awaitValue(this, StockOperations::ensureBarkod(m_malzeme));
    if (!coded) {
        co_return;
    }
    m_malzeme = *coded;
    fill();
    const std::optional<int> count =
        askDialog<LabelCountDialog>(this, &LabelCountDialog::count, QStringLiteral("Etiket Yazdır"),
                                    QStringLiteral("Kaç adet etiket?"));
    if (count) {
        StokParts::printLabels(this, {m_malzeme}, *count);
    }
}

void StokScreen::edit()
{
    if (auto* editor = PageStack::pushNew<StokMalzemeEditor>(this, m_malzeme)) {
        connect(editor, &StokMalzemeEditor::saved, this, [this] { reloadMaterial(); });
    }
}

QCoro::Task<> StokScreen::reloadMaterial()
{
    const std::optional<std::optional<StokMalzeme>> fresh =
        co_await awaitValue(this, StockOperations::malzeme(m_malzeme.id.value_or(0)));
    if (fresh && *fresh) {
        m_malzeme = **fresh;
        fill();
    }
}

QCoro::Task<> StokScreen::deleteMalzeme()
{
    const QPointer<QWidget> self(this);
    if (!confirmQuestion(this, QStringLiteral("Malzeme silinsin mi?"),
                         m_malzeme.name + QStringLiteral(" ve tüm hareket geçmişi silinecek."),
                         QStringLiteral("Sil")) ||
        !isStillShown(self)) {
        co_return;
    }
    const bool deleted =
        co_await awaitDone(self, StockOperations::deleteMalzeme(m_malzeme.id.value_or(0)));
    if (!deleted) {
        co_return;
    }
    PageStack::closeOwn(this);
}
