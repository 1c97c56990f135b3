#include "screens/projects/proje_sablonlari_screen.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "modules/business_type.h"
#include "modules/business_type_service.h"
#include "screens/projects/proje_sablon_dialogs.h"
#include "screens/projects/proje_sablon_kalemleri_screen.h"
#include "screens/projects/project_page_parts.h"
#include "services/app_shortcut_registry.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/chip_scroll_row.h"
#include "widgets/confirm_question.h"
#include "widgets/empty_state.h"
#include "widgets/loading_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/popup_actions.h"
#include "widgets/record_card_delegate.h"
#include "widgets/record_list_view.h"
#include "widgets/record_table_model.h"
#include "widgets/still_shown.h"
#include "widgets/write_feedback.h"

namespace {

using Ozet = ProjeSablonOperations::Ozet;

// The chip id of "Tümü"; the sectors take their declared index.
constexpr int kAllChip = -2;

int chipIdOf(std::optional<BusinessType> sector)
{
    return sector ? static_cast<int>(*sector) : kAllChip;
}

}  // namespace

ProjeSablonlariScreen::ProjeSablonlariScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("projeSablonlariScreen"));
    const auto& theme = AppTheme::current();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new PageTitleBar(QStringLiteral("Proje Şablonları"), this);
    auto* add = new QToolButton(bar);
    add->setObjectName(QStringLiteral("sablonAddButton"));
    add->setAutoRaise(true);
    add->setToolTip(QStringLiteral("Yeni Proje Şablonu"));
    add->setIcon(MaterialIcons::icon(QStringLiteral("add"), theme.scheme.onSurface));
    connect(add, &QToolButton::clicked, this, [this] { addOrEdit(std::nullopt); });
    bar->layout()->addWidget(add);
    layout->addWidget(bar);

    // The firm's own sector first; later only the chips change it.
    m_filter = BusinessTypeService::current();
    auto* chips = new ChipScrollRow(44, this);
    chips->setObjectName(QStringLiteral("sablonSectorChips"));
    m_chips = new QButtonGroup(this);
    m_chips->setExclusive(true);
    chips->addChip(QStringLiteral("Tümü"), QStringLiteral("chip_all"), m_chips, kAllChip);
    for (BusinessType type : BusinessTypes::all()) {
        chips->addChip(BusinessTypes::label(type),
                       QStringLiteral("chip_") + BusinessTypes::name(type), m_chips,
                       static_cast<int>(type));
    }
    chips->finish();
    m_chips->button(chipIdOf(m_filter))->setChecked(true);
    connect(m_chips, &QButtonGroup::idClicked, this, [this](int id) {
        setFilter(id == kAllChip ? std::nullopt
                                 : std::optional<BusinessType>(static_cast<BusinessType>(id)));
    });
    layout->addWidget(chips);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);

    m_body = new LoadingStack(this);
    layout->addWidget(m_body, 1);
    m_empty = new EmptyState(QStringLiteral("inventory_2"), QString(),
                             QStringLiteral("Bu sektörde henüz şablon yok. + ile ekleyin."),
                             nullptr, m_body);
    m_empty->setObjectName(QStringLiteral("sablonEmpty"));
    m_body->addWidget(m_empty);

    m_model = new RecordTableModel<Ozet>(
        {{QStringLiteral("Şablon"), [](const Ozet& o) { return o.sablon.ad; }},
         {QStringLiteral("Özet"), [](const Ozet& o) { return subtitleOf(o); }},
         {QString(), [](const Ozet&) { return QString(); }}},
        [](const Ozet& o) { return o.sablon.id.value_or(0); }, this);
    // The cards keep the page's side margins.
    auto* listPage = new QWidget(m_body);
    auto* listColumn = new QVBoxLayout(listPage);
    listColumn->setContentsMargins(16, 8, 16, 8);
    m_list = new RecordListView(listPage);
    listColumn->addWidget(m_list);
    m_list->setObjectName(QStringLiteral("sablonList"));
    m_list->setModel(m_model);
    auto* delegate = new RecordCardDelegate(m_list);
    delegate->setShowsMenu(true);
    m_list->setItemDelegate(delegate);
    m_body->addWidget(listPage);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (const Ozet* ozet = m_model->recordAt(index)) {
            openKalemler(ozet->sablon);
        }
    });
    connect(delegate, &RecordCardDelegate::menuClicked, this,
            [this](const QModelIndex& index, const QPoint& at) {
                const Ozet* ozet = m_model->recordAt(index);
                if (!ozet) {
                    return;
                }
                const ProjeSablonu sablon = ozet->sablon;
                const auto& scheme = AppTheme::current().scheme;
                popupActions(this, QStringLiteral("sablonMenu"),
                             {{QStringLiteral("Düzenle"), QStringLiteral("sablonEdit"),
                               [this, sablon] { addOrEdit(sablon); },
                               MaterialIcons::icon(QStringLiteral("edit"), scheme.onSurface)},
                              {QStringLiteral("Sil"), QStringLiteral("sablonDelete"),
                               [this, sablon] { deleteSablon(sablon); },
                               MaterialIcons::icon(QStringLiteral("delete"), scheme.error)}},
                             at);
            });
    m_list->addDeleteAction(QStringLiteral("sablonDeleteAction"), [this](const QModelIndex& index) {
        if (const Ozet* ozet = m_model->recordAt(index)) {
            deleteSablon(ozet->sablon);
        }
    });

    AppShortcutRegistry::registerAddNew(this, [this] { addOrEdit(std::nullopt); });
    m_body->showLoading();
    QTimer::singleShot(0, this, [this] { load(); });
}

QString ProjeSablonlariScreen::subtitleOf(const Ozet& ozet)
{
    return BusinessTypes::label(ozet.sablon.businessType) + QStringLiteral("  ·  ") +
           QString::number(ozet.malzemeSayisi) + QStringLiteral(" malzeme  ·  ") +
           TurkishFormat::formatKurus(ozet.toplamKurus);
}

void ProjeSablonlariScreen::setFilter(std::optional<BusinessType> sector)
{
    m_filter = sector;
    if (QAbstractButton* chip = m_chips->button(chipIdOf(sector))) {
        chip->setChecked(true);
    }
    load();
}

QCoro::Task<> ProjeSablonlariScreen::load()
{
    const QPointer<QWidget> self(this);
    const int serial = ++m_loadSerial;
    m_loading = true;
    m_body->showLoading();
    QList<Ozet> read;
    try {
        read = co_await ProjeSablonOperations::ozetler(m_filter);
    } catch (...) {
        if (isStillShown(self) && serial == m_loadSerial) {
            m_loading = false;
            m_body->setFailure(friendlyError(std::current_exception()),
                               QStringLiteral("error_outline"), QStringLiteral("sablonError"));
        }
        co_return;
    }
    if (!self || serial != m_loadSerial) {
        co_return;
    }
    m_body->clearFailure();
    m_model->setRows(std::move(read));
    m_loading = false;
    showTemplates();
}

void ProjeSablonlariScreen::showTemplates()
{
    m_body->setCurrentWidget(m_model->rowCount() > 0 ? m_list->parentWidget()
                                                     : static_cast<QWidget*>(m_empty));
}

QCoro::Task<> ProjeSablonlariScreen::addOrEdit(std::optional<ProjeSablonu> existing)
{
    const QPointer<QWidget> self(this);
    const std::optional<std::pair<QString, BusinessType>> typed = askDialog<ProjeSablonDialog>(
        this, &ProjeSablonDialog::answer,
        existing ? QStringLiteral("Şablonu Düzenle") : QStringLiteral("Yeni Proje Şablonu"),
        existing ? existing->ad : QString(),
        existing ? existing->businessType : m_filter.value_or(BusinessType::insaat));
    // An empty name saves nothing, without a word.
    if (!typed || typed->first.isEmpty()) {
        co_return;
    }
    ProjeSablonu sablon = existing.value_or(ProjeSablonu());
    std::tie(sablon.ad, sablon.businessType) = *typed;
    const std::optional<ProjeSablonu> stored =
        co_await awaitValue(self, ProjeSablonOperations::saveSablon(sablon));
    if (!stored) {
        co_return;
    }
    load();
    if (!existing) {
        openKalemler(*stored);
    }
}

QCoro::Task<> ProjeSablonlariScreen::deleteSablon(ProjeSablonu sablon)
{
    const QPointer<QWidget> self(this);
    if (!confirmQuestion(this, QStringLiteral("Şablonu Sil"),
                         QLatin1Char('"') + sablon.ad +
                             QStringLiteral("\" şablonunu silmek istediğinize emin misiniz?"),
                         QStringLiteral("Sil")) ||
        !isStillShown(self)) {
        co_return;
    }
    co_await writeThenReload(self, ProjeSablonOperations::deleteSablon(sablon.id.value_or(0)),
                             [this] { return load(); });
}

void ProjeSablonlariScreen::openKalemler(const ProjeSablonu& sablon)
{
    ProjectPageParts::pushThenReload(this, new ProjeSablonKalemleriScreen(sablon),
                                     [this] { load(); });
}
