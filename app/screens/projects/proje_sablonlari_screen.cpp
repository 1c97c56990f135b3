/*
 * Lists the project templates of one sector, or of all sectors, as cards with their number of
 * materials and cost. m_filter is the shared state: the chips are matched to it, load() reads by
 * it, and a new template starts in its sector. Adding, editing, deleting and coming back from a
 * template's lines lead to a new read instead of a change to the cards, so counts and sums come
 * from the stored data. A click opens the lines, while the card menu holds edit and delete.
 */
#include "screens/projects/proje_sablonlari_screen.h"

#include <QAbstractButton>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "modules/business_type.h"
#include "modules/business_type_service.h"
#include "screens/projects/proje_sablon_dialogs.h"
#include "screens/projects/proje_sablon_kalemleri_screen.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/turkish_format.h"
#include "widgets/chip_scroll_row.h"
#include "widgets/confirm_template_deletion.h"
#include "widgets/edge_layout.h"
#include "widgets/list_screen_frame.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_title_bar.h"
#include "widgets/popup_actions.h"
#include "widgets/push_then_reload.h"
#include "widgets/record_list_view.h"
#include "widgets/record_table_model.h"
#include "widgets/write_feedback.h"
#include "widgets/write_from_dialog.h"

namespace {

using Ozet = ProjeSablonOperations::Ozet;

// The chip id of "Tümü"; the sectors take their declared index.
constexpr int kAllChip = -2;
constexpr int kChipRowHeight = 44;

// Maps the filter to a chip id; the chipChosen handler maps it back. kAllChip therefore has to
// stay outside the values of BusinessType, or "Tümü" and a sector would share an id.
int chipIdOf(std::optional<BusinessType> sector)
{
    return sector ? static_cast<int>(*sector) : kAllChip;
}

}  // namespace

ProjeSablonlariScreen::ProjeSablonlariScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("projeSablonlariScreen"));
    const auto& theme = AppTheme::current();
    auto* layout = edgeColumn(this);
    auto* bar = new PageTitleBar(QStringLiteral("Proje Şablonları"), this);
    auto* add = headToolButton(QStringLiteral("sablonAddButton"), QStringLiteral("add"),
                               QStringLiteral("Yeni Proje Şablonu"), bar, theme.scheme.onSurface);
    connect(add, &QToolButton::clicked, this, [this] { addOrEdit(std::nullopt); });
    bar->layout()->addWidget(add);
    layout->addWidget(bar);

    // The firm's own sector first; later only the chips change it.
    m_filter = BusinessTypeService::current();
    // The filter is set by now, before the chips are built and before a read can ask for it.
    m_model = new RecordTableModel<Ozet>(
        {{QStringLiteral("Şablon"), [](const Ozet& o) { return o.sablon.ad; }},
         {QStringLiteral("Özet"), [](const Ozet& o) { return subtitleOf(o); }},
         {QString(), [](const Ozet&) { return QString(); }}},
        [](const Ozet& o) { return o.sablon.id.value_or(0); }, this);
    // The cards keep the page's side margins; the empty state fills the body.
    m_frame = new ListScreenFrame(
        this, layout, m_model, m_model,
        {.head = ListScreenFrame::Head::none,
         .margins = {16, 8, 16, 8},
         .failure = {QStringLiteral("sablonError")},
         .load = [this] { load(); },
         .listName = QStringLiteral("sablonList"),
         .emptyIcon = QStringLiteral("inventory_2"),
         .emptyTitle = QString(),
         .emptyText = QStringLiteral("Bu sektörde henüz şablon yok. + ile ekleyin."),
         .emptyName = QStringLiteral("sablonEmpty"),
         .add = [this] { addOrEdit(std::nullopt); },
         .emptyOutsideMargins = true,
         .chipsOverBody = true,
         .spinnerOnEachRead = true});
    QList<ListScreenFrame::Chip> chips{
        {kAllChip, QStringLiteral("Tümü"), QStringLiteral("chip_all")}};
    for (BusinessType type : BusinessTypes::all()) {
        // Uses the same cast as chipIdOf(), so the chip found for a filter is the one whose click
        // sets it.
        chips.append({static_cast<int>(type), BusinessTypes::label(type),
                      QStringLiteral("chip_") + BusinessTypes::name(type)});
    }
    m_frame
        ->addChips(
            chips, [this] { return chipIdOf(m_filter); }, kChipRowHeight)
        ->setObjectName(QStringLiteral("sablonSectorChips"));
    connect(m_frame, &ListScreenFrame::chipChosen, this, [this](int id) {
        // "Tümü" becomes an empty filter; another id is the sector's own value.
        setFilter(id == kAllChip ? std::nullopt
                                 : std::optional<BusinessType>(static_cast<BusinessType>(id)));
    });
    m_frame->paintsCardsWithMenu<Ozet>(QStringLiteral("sablonMenu"), [this](const Ozet& ozet) {
        // The actions run later, when the menu entry is chosen. They hold a copy because a reload
        // may have replaced the model's rows by then, and with them the record `ozet` refers to.
        const ProjeSablonu sablon = ozet.sablon;
        const auto& scheme = AppTheme::current().scheme;
        return QList<PopupAction>{{QStringLiteral("Düzenle"), QStringLiteral("sablonEdit"),
                                   [this, sablon] { addOrEdit(sablon); },
                                   MaterialIcons::icon(QStringLiteral("edit"), scheme.onSurface)},
                                  {QStringLiteral("Sil"), QStringLiteral("sablonDelete"),
                                   [this, sablon] { deleteSablon(sablon); },
                                   MaterialIcons::icon(QStringLiteral("delete"), scheme.error)}};
    });
    // After the cards' menu: the right button shows "Sil", as the Delete key does.
    RecordListView* list = m_frame->list();
    connect(list, &QListView::clicked, this, [this](const QModelIndex& index) {
        // recordAt() can give null for an index without a record, and the click is then ignored.
        if (const Ozet* ozet = m_model->recordAt(index)) {
            openKalemler(ozet->sablon);
        }
    });
    list->addDeleteAction(QStringLiteral("sablonDeleteAction"), [this](const QModelIndex& index) {
        if (const Ozet* ozet = m_model->recordAt(index)) {
            // deleteSablon() takes its template by value, so it keeps its own copy while it waits,
            // even if the rows change.
            deleteSablon(ozet->sablon);
        }
    });
    m_frame->finish();
}

bool ProjeSablonlariScreen::isLoading() const
{
    return m_frame->isLoading();
}

QString ProjeSablonlariScreen::subtitleOf(const Ozet& ozet)
{
    // Reads for example as the sector, "3 malzeme" and the amount for 125000 kuruş, which is
    // 1.250,00. The sum arrives in kuruş and is only formatted here.
    return BusinessTypes::label(ozet.sablon.businessType) + QStringLiteral("  ·  ") +
           QString::number(ozet.malzemeSayisi) + QStringLiteral(" malzeme  ·  ") +
           TurkishFormat::formatKurus(ozet.toplamKurus);
}

void ProjeSablonlariScreen::setFilter(std::optional<BusinessType> sector)
{
    // Stored first, because both the chip lookup and load() go by it.
    m_filter = sector;
    // The chip is checked here too, so that a filter set from code and not by a click still shows
    // on the row.
    if (QAbstractButton* chip = m_frame->chip(chipIdOf(sector))) {
        chip->setChecked(true);
    }
    load();
}

QCoro::Task<> ProjeSablonlariScreen::load()
{
    co_await m_frame->readRows<Ozet>(ProjeSablonOperations::ozetler(m_filter));
}

QCoro::Task<> ProjeSablonlariScreen::addOrEdit(std::optional<ProjeSablonu> existing)
{
    // An edit opens on the template's own name and sector. A new one starts with an empty name in
    // the filtered sector, or in insaat when "Tümü" is chosen and there is no sector to take over.
    auto* dialog = new ProjeSablonDialog(
        existing ? QStringLiteral("Şablonu Düzenle") : QStringLiteral("Yeni Proje Şablonu"),
        existing ? existing->ad : QString(),
        existing ? existing->businessType : m_filter.value_or(BusinessType::insaat), this);
    // An empty name saves nothing, without a word. A named task: GCC destroys the copies a
    // lambda holds twice inside an awaited call.
    QCoro::Task<std::optional<ProjeSablonu>> asked =
        writeFromDialog<ProjeSablonu, std::pair<QString, BusinessType>>(
            this, dialog,
            [dialog] {
                return dialog->name().isEmpty() ? std::nullopt : std::optional(dialog->answer());
            },
            [held = existing.value_or(ProjeSablonu())](const auto& typed) {
                // Works on a copy of the held template and replaces the name and sector alone, so
                // an edited template keeps its id and is saved as the same record. The tie follows
                // the order of answer(): name, then sector.
                ProjeSablonu sablon = held;
                std::tie(sablon.ad, sablon.businessType) = typed;
                return ProjeSablonOperations::saveSablon(sablon);
            });
    const std::optional<ProjeSablonu> stored = co_await std::move(asked);
    // Nothing was stored, for example because the name was empty, so the list needs no new read.
    if (!stored) {
        co_return;
    }
    // Not awaited: the list refreshes on its own while the page of a new template opens.
    load();
    if (!existing) {
        // A new template has no lines yet, so its page opens straight away. The stored record is
        // passed on because the lines are read and saved under its id, which the typed values do
        // not have.
        openKalemler(*stored);
    }
}

QCoro::Task<> ProjeSablonlariScreen::deleteSablon(ProjeSablonu sablon)
{
    // Taken before the question, so it turns null if the page is destroyed while the question is
    // open; the write helper is given this pointer and not the bare `this`.
    const QPointer<QWidget> self(this);
    if (!confirmTemplateDeletion(this, sablon.ad)) {
        co_return;
    }
    co_await writeThenReload(self, ProjeSablonOperations::deleteSablon(sablon.id.value_or(0)),
                             [this] { return load(); });
}

void ProjeSablonlariScreen::openKalemler(const ProjeSablonu& sablon)
{
    // Reads the list again on return, since lines changed on that page alter the count and cost
    // shown on the card.
    pushThenReload(this, new ProjeSablonKalemleriScreen(sablon), [this] { load(); });
}
