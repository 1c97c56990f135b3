/*
 * Shows the purchase requests in a list frame with filter chips, sort choices, an editor and
 * deletion. load() fills the model, the proxy filters and sorts it with the free functions below,
 * and the frame paints a tile per request. The screen keeps the filter and the loaded projects
 * itself; lambdas given to the proxy and the frame read them at the time of the call. Two flags
 * fixed at construction decide what is offered: m_readOnly stops editing and deletion, m_compares
 * allows the price comparison.
 */
#include "screens/purchasing/satin_alma_screen.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "engine/satin_alma_karsilastirma_service.h"
#include "operations/client_offers.h"
#include "operations/purchasing_operations.h"
#include "providers/app_state.h"
#include "screens/purchasing/satin_alma_editor.h"
#include "screens/purchasing/satin_alma_karsilastirma_sheet.h"
#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "utils/joined_parts.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "utils/turkish_text.h"
#include "widgets/floating_action_button.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/stok_format.h"
#include "widgets/write_feedback.h"

namespace {

// In the order of Filter: the constructor uses the position both as chip key and as index here, so
// position 2 must stay tamamlandi.
const QStringList kFilterLabels{QStringLiteral("Açık"), QStringLiteral("Tümü"),
                                QStringLiteral("Tamamlandı"), QStringLiteral("İptal")};
// In the order of Sort, as before() switches on these positions. A new order needs a label here,
// an enum value and a case there.
const QStringList kSortLabels{QStringLiteral("Son eklenen (varsayılan)"),
                              QStringLiteral("Teslim tarihine göre (yakın önce)"),
                              QStringLiteral("Malzeme adına göre (A-Z)")};

// The colour of a request's status on its card and badge.
QColor durumColor(SatinAlmaDurumu durum)
{
    // Without a default branch a compiler can warn when a new status has no colour. The return
    // after the switch catches values outside the enum.
    switch (durum) {
    case SatinAlmaDurumu::talep:
        return QColor(0x61, 0x61, 0x61);
    case SatinAlmaDurumu::teklif:
        return Shade::amber800;
    case SatinAlmaDurumu::siparis:
        return Shade::blue800;
    case SatinAlmaDurumu::teslim:
        return QColor(0x00, 0x83, 0x8F);
    case SatinAlmaDurumu::tamamlandi:
        return QColor(0x38, 0x8E, 0x3C);
    case SatinAlmaDurumu::iptal:
        return QColor(0xF4, 0x43, 0x36);
    }
    return QColor(0x61, 0x61, 0x61);
}

// Decides whether a status passes a chip. Open is defined by exclusion: a status added to the enum
// later would count as open until it is named here.
bool keeps(SatinAlmaScreen::Filter filter, SatinAlmaDurumu durum)
{
    switch (filter) {
    case SatinAlmaScreen::acik:
        return durum != SatinAlmaDurumu::tamamlandi && durum != SatinAlmaDurumu::iptal;
    case SatinAlmaScreen::tamamlandi:
        return durum == SatinAlmaDurumu::tamamlandi;
    case SatinAlmaScreen::iptal:
        return durum == SatinAlmaDurumu::iptal;
    case SatinAlmaScreen::tumu:
        break;
    }
    return true;
}

// A strict order, as sorting requires: for two requests with the same key it is false both ways
// round. With createdAt 200 and 100 under newestFirst, the one with 200 comes first.
bool before(const SatinAlmaTalebi& a, const SatinAlmaTalebi& b, int sort)
{
    switch (sort) {
    case SatinAlmaScreen::deliveryFirst:
        return RecordOrderProxy<SatinAlmaTalebi>::sooner(a.expectedDeliveryDate,
                                                         b.expectedDeliveryDate);
    case SatinAlmaScreen::byName:
        return TurkishText::lessThan(a.malzemeAdi, b.malzemeAdi);
    default:
        // Newest first.
        return a.createdAt > b.createdAt;
    }
}

}  // namespace

// m_compares is computed from m_readOnly, so m_readOnly has to stay declared before it in the
// class. The model and the proxy are created before the frame, which takes both. In read-only mode
// the frame gets no add function, no delete action and no bottom margin for the floating button.
SatinAlmaScreen::SatinAlmaScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Satın Alma"), parent),
      m_state(state),
      m_readOnly(!ClientOffers::writable(QStringLiteral("satinalma"))),
      m_compares(!m_readOnly && ClientOffers::offers(QStringLiteral("satinalma.karsilastirma")))
{
    setObjectName(QStringLiteral("satinAlmaScreen"));
    // The second column is computed on request by subtitleOf(), which also reads m_projects and
    // the person names; its text can therefore change without a change to the row.
    m_model = new RecordTableModel<SatinAlmaTalebi>(
        {{QStringLiteral("Malzeme"), [](const SatinAlmaTalebi& t) { return t.malzemeAdi; }},
         {QStringLiteral("Bilgi"), [this](const SatinAlmaTalebi& t) { return subtitleOf(t); }},
         {QStringLiteral("Durum"),
          [](const SatinAlmaTalebi& t) { return satinAlmaDurumuLabel(t.durum); }}},
        this);
    // The filter lambda reads m_filter on each call, so assigning m_filter has no effect on the
    // shown rows until refilter() runs.
    m_proxy = new RecordOrderProxy<SatinAlmaTalebi>(
        m_model, int(kSortLabels.size()), &before,
        [this](const SatinAlmaTalebi& request) { return keeps(m_filter, request.durum); }, this);
    // On a client nothing opens and nothing is selected: edit() refuses, selection never starts.
    // An office that refuses the list is told with its kind, as "Erişilemedi" shows it.
    m_frame = new ListScreenFrame(
        this, body(), m_model, m_proxy,
        {.subtitle = QStringLiteral("Talep, teklif ve sipariş sürecini takip et"),
         .name = QStringLiteral("satinAlma"),
         .sortLabels = kSortLabels,
         .selectable = !m_readOnly,
         .margins = {16, 8, 16, m_readOnly ? 0 : FloatingActionButton::kHeight + 24},
         .failure = {QStringLiteral("satinAlmaError"), QStringLiteral("lock"),
                     ListRead::Wording::withKind},
         .tables = {QStringLiteral("satin_alma_talepleri"), QStringLiteral("projects")},
         .load = [this] { load(); },
         .listName = QStringLiteral("satinAlmaList"),
         // The long press: "Sil" in the card's menu, or Delete on the current card.
         .deleteActionName = m_readOnly ? QString() : QStringLiteral("satinAlmaDeleteAction"),
         .emptyIcon = QStringLiteral("shopping_cart"),
         .emptyText = m_readOnly
                          ? QStringLiteral("Henüz kaydedilmiş satın alma talebi yok.")
                          : QStringLiteral("\"Talep Ekle\" ile bir malzeme ihtiyacı kaydedip "
                                           "Teklif→Sipariş→Teslim aşamalarında takip edebilirsin."),
         .emptyName = QStringLiteral("satinAlmaEmpty"),
         .add = m_readOnly ? std::function<void()>() : [this] { edit(std::nullopt); },
         .addText = QStringLiteral("Talep Ekle"),
         .addName = QStringLiteral("satinAlma-add-fab"),
         .firstText = QStringLiteral("İlk talebi ekle"),
         .firstName = QStringLiteral("firstSatinAlmaButton"),
         .selectableRows = ListScreenFrame::Rows::loaded});
    connect(m_frame->actions(), &ListActionRow::sortChosen, this, &SatinAlmaScreen::chooseSort);
    // Without the comparison the button is not created at all; showComparison() tests the flag
    // again because it is public.
    if (m_compares) {
        QToolButton* compare =
            headToolButton(QStringLiteral("satinAlmaCompareButton"),
                           QStringLiteral("compare_arrows"), QStringLiteral("Fiyat Karşılaştırma"),
                           m_frame->actions(), AppTheme::current().scheme.onSurface);
        connect(compare, &QToolButton::clicked, this, [this] { showComparison(); });
        m_frame->actions()->row()->addWidget(compare);
    }

    // Suffixes of the chips' object names, again in the order of Filter. For i = 2 the chip has
    // key 2, the label "Tamamlandı" and the name "satinAlmaFilter_tamamlandi".
    const QStringList names{QStringLiteral("acik"), QStringLiteral("tumu"),
                            QStringLiteral("tamamlandi"), QStringLiteral("iptal")};
    QList<ListScreenFrame::Chip> chips;
    for (int i = 0; i < names.size(); ++i) {
        chips.append({i, kFilterLabels[i], QStringLiteral("satinAlmaFilter_") + names[i]});
    }
    // The frame gets a function rather than a value, so it can ask for the current filter after
    // each change.
    m_frame->addChips(chips, [this] { return static_cast<int>(m_filter); });
    // The key is the loop index from above, which is why the cast back to Filter is valid.
    connect(m_frame, &ListScreenFrame::chipChosen, this,
            [this](int key) { chooseFilter(static_cast<Filter>(key)); });

    m_frame->paintsTiles<SatinAlmaTalebi>([this](const SatinAlmaTalebi& request) {
        return RecordTile{.icon = QStringLiteral("shopping_cart"),
                          .color = durumColor(request.durum),
                          .title = request.malzemeAdi,
                          .subtitle = subtitleOf(request),
                          .badge = satinAlmaDurumuLabel(request.durum)};
    });
    m_frame->opensWith<SatinAlmaTalebi>([this](const SatinAlmaTalebi& request) { edit(request); });
    // The delete operation and its messages are set once here; deleteTalep() and bulkDelete() only
    // hand over to the frame.
    m_frame->deletesById<SatinAlmaTalebi>(
        QStringLiteral("satinalma_"), &SatinAlmaOperations::deleteTalep,
        QStringLiteral("Talep silinemedi"), QStringLiteral("Talep silindi"),
        QStringLiteral("%1 talep silindi"));
    // Subtitles take the person names from the application state, not from the model, so a change
    // there has to repaint the list although no row changed.
    m_frame->repaintOn(&m_state, &AppState::changed);
    m_frame->finish();
}

// Collects the parts that apply, in a fixed order, and joins them. A request with quantity 0, no
// supplier, project or price, and a delivery day gives only "Teslim: " and the day.
QString SatinAlmaScreen::subtitleOf(const SatinAlmaTalebi& request) const
{
    QStringList parts;
    if (request.miktar > 0) {
        parts.append(StokFormat::quantityWithUnit(request.miktar, request.birim));
    }
    // Empty for no supplier (dropped below); "Kişi okunamadı" while the persons are unread.
    parts.append(m_state.personName(request.supplierId, QString()));
    // A project id that the last load did not bring is left out; value() alone would give a
    // default-built Project.
    if (request.projectId && m_projects.contains(*request.projectId)) {
        parts.append(m_projects.value(*request.projectId).name);
    }
    // Independent of the quantity check above: a request with a price shows a total even when its
    // quantity is left out.
    if (request.unitPrice) {
        parts.append(
            TurkishFormat::formatKurus(Money::lineKurus(request.miktar, *request.unitPrice)));
    }
    if (request.expectedDeliveryDate) {
        parts.append(QStringLiteral("Teslim: ") +
                     TurkishFormat::formatShortDateMs(*request.expectedDeliveryDate));
    }
    return joinPresent(parts, QStringLiteral(" · "));
}

// Reads requests and projects as one page. The projects are stored before setRows(), because new
// rows make the view ask for subtitles, and those look the project names up in m_projects.
QCoro::Task<> SatinAlmaScreen::load()
{
    co_await m_frame->read<SatinAlmaOperations::ListPage>(
        SatinAlmaOperations::talepler(), [this](SatinAlmaOperations::ListPage page) {
            m_projects = std::move(page.projects);
            m_model->setRows(std::move(page.requests));
        });
}

void SatinAlmaScreen::chooseFilter(Filter filter)
{
    // The filter is set first, since both calls below depend on it: refilter() runs the proxy's
    // lambda, and refresh() follows once the shown rows are settled.
    m_filter = filter;
    m_proxy->refilter();
    m_frame->refresh();
}

void SatinAlmaScreen::chooseSort(int index)
{
    // Sorting changes the order but not which requests pass, so the filter is not run again.
    m_proxy->setSortIndex(index);
}

// The add button and a tapped request both end here, the first with no request. The guard stands
// before the editor is built, so a read-only screen never creates one.
void SatinAlmaScreen::edit(const std::optional<SatinAlmaTalebi>& request)
{
    if (m_readOnly) {
        return;
    }
    m_frame->pushEditor(new SatinAlmaEditor(m_state, request), &SatinAlmaEditor::saved);
}

// Does nothing on a read-only screen, whoever calls it.
void SatinAlmaScreen::deleteTalep(qint64 id)
{
    if (!m_readOnly) {
        m_frame->deleteOne(id);
    }
}

QCoro::Task<> SatinAlmaScreen::showComparison()
{
    if (!m_compares) {
        co_return;
    }
    // Every loaded request, whatever the filter shows.
    const QList<MalzemeFiyatlari> table = SatinAlmaKarsilastirmaService::compare(m_model->rows());
    // The table was computed before this wait, so it reflects the rows at the moment of the click
    // even if the list is loaded again meanwhile. The materials serve only to name its entries.
    const std::optional<QList<StokMalzeme>> materials =
        co_await awaitValue(this, SatinAlmaOperations::malzemeler());
    // Without the materials no dialog opens.
    if (!materials) {
        co_return;
    }
    auto* sheet = new SatinAlmaKarsilastirmaSheet(table, *materials, m_state, this);
    // The sheet is a child of this screen; without this attribute each closed sheet would stay in
    // memory until the screen is destroyed.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // Returns at once, unlike exec(), so the coroutine ends while the sheet is still showing.
    sheet->open();
}
