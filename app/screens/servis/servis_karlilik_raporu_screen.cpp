/*
 * Builds a scrolling revenue page once, in the constructor, and refills its labels and two lists
 * after each read. The frame is started with load(), which reads the revenue through the frame and
 * hands the result to show(). That method writes the totals, turns the technician and customer
 * shares into model rows and fits both lists to their new length. Its bool goes back to the frame
 * through showFigures() and is false when no service was counted. The labels, lists and models
 * must exist before the frame starts, because show() uses them without a null check.
 */
#include "screens/servis/servis_karlilik_raporu_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QVBoxLayout>

#include "screens/servis/gelir_satiri_model.h"
#include "screens/servis/servis_report_page.h"
#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "utils/turkish_format.h"
#include "widgets/edge_layout.h"
#include "widgets/empty_state.h"
#include "widgets/hint_label.h"
#include "widgets/record_list_view.h"
#include "widgets/record_tile_delegate.h"
#include "widgets/report_frame.h"
#include "widgets/rounded_panel.h"
#include "widgets/rows_tall_list.h"
#include "widgets/scroll_page.h"

namespace {

// Used both by the delegate that draws a row and by fitHeight(), which sizes the list from it. If
// the two differed, the last rows would be cut off or a gap would remain under them.
constexpr int kRowHeight = 64;

// A small tile: the value over its label, both in the tile's colour on that colour at 8 %.
QWidget* statCard(const QString& label, const QColor& color, const QString& name, QLabel*& value,
                  QWidget* parent)
{
    const AppThemeData& theme = AppTheme::current();
    auto* card = new QFrame(parent);
    // The value label takes the bare name and the card the name with "Card" added, so the "#"
    // selector below matches the card alone and its background does not spread to the labels
    // inside.
    card->setObjectName(name + QStringLiteral("Card"));
    const QColor tint = withAlpha(color, 0.08);
    // HexArgb keeps the 8 % alpha in the colour text; the plain name() would drop it and fill the
    // card with the full colour.
    card->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 10px; }")
                            .arg(card->objectName(), tint.name(QColor::HexArgb)));
    auto* column = paddedColumn(card, QMargins(14, 12, 14, 12), 4);
    // Sets the caller's pointer, so each member passed in from the constructor is valid as soon as
    // its card is built, and show() can write to it later.
    value = namedLabel(name, theme.font(16, 700), card);
    value->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    column->addWidget(value);
    auto* caption = new QLabel(label, card);
    QFont small = theme.font(12);
    caption->setFont(small);
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    caption->setWordWrap(true);
    column->addWidget(caption);
    return card;
}

// The delegate's function keeps the raw model pointer, so the model must live for as long as the
// list can paint.
QListView* rowList(const QString& name, GelirSatiriModel* model, const QString& icon,
                   QWidget* parent)
{
    auto* list = new QListView(parent);
    list->setObjectName(name);
    list->setModel(model);
    seeThroughList(list);
    // Lets the view measure one row and reuse the size; this holds because the delegate gives each
    // row the same height.
    list->setUniformItemSizes(true);
    scrollsWithPage(list);
    // Each row a card with the list's symbol, its amount at the end.
    auto* delegate = new RecordTileDelegate(
        list,
        [model, icon](const QModelIndex& index) -> std::optional<RecordTile> {
            const GelirSatiri* row = model->recordAt(index);
            // An index without a record yields no tile instead of a null dereference.
            if (!row) {
                return std::nullopt;
            }
            return RecordTile{.icon = icon,
                              .color = AppTheme::current().scheme.primary,
                              .title = row->name,
                              .subtitle = row->subtitle,
                              .trailing = row->amount,
                              .wholeFigure = true};
        },
        nullptr);
    delegate->setRowHeight(kRowHeight);
    list->setItemDelegate(delegate);
    return list;
}

QLabel* heading(const QString& text, QWidget* parent)
{
    QLabel* label = fontLabel(text, AppTheme::current().font(15, 700), parent);
    // The extra space on top sets a heading apart from the list or tiles before it, while its own
    // list stays close below.
    label->setContentsMargins(0, 12, 0, 0);
    return label;
}

// The page scrolls, not the lists: each list is as tall as its rows.
void fitHeight(QListView* list, const GelirSatiriModel* model)
{
    fitToRows(list, model->rowCount(), kRowHeight, 2);
}

}  // namespace

ServisKarlilikRaporuScreen::ServisKarlilikRaporuScreen(QWidget* parent)
    : ShellPage(QStringLiteral("Servis Gelir Raporu"), parent),
      m_frame(servisReportFrame(this, QStringLiteral("gelirRaporu")))
{
    setObjectName(QStringLiteral("servisKarlilikRaporuScreen"));
    body()->addWidget(m_frame, 1);
    const AppThemeData& theme = AppTheme::current();
    // The three parts have separate uses: scroll becomes the frame's content, report is the parent
    // of the cards and lists, and column lays them out.
    const auto [scroll, report, column] = ScrollPage::column(m_frame, {16, 12, 16, 24}, 10);
    report->setObjectName(QStringLiteral("gelirRaporu"));

    QFrame* totalCard =
        roundedPanel(report, QStringLiteral("toplamGelirCard"), Shade::blue50.name());
    auto* totalColumn = paddedColumn(totalCard, QMargins(16, 14, 16, 14));
    m_total = namedLabel(QStringLiteral("toplamGelir"), theme.font(18, 700), totalCard);
    m_total->setStyleSheet(QStringLiteral("color: #0D47A1;"));
    totalColumn->addWidget(m_total);
    auto* note = namedLabel(
        QStringLiteral("brutNotu"), theme.font(12), totalCard,
        QStringLiteral("Parça maliyeti (alış fiyatı) Orvanta'te ayrıca takip edilmediği için "
                       "parça geliri BRÜT (maliyet düşülmeden) gösterilir; işçilik geliri "
                       "doğrudan kâra en yakın kalemdir."));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #37474F;"));
    totalColumn->addWidget(note);
    column->addWidget(totalCard);

    auto* firstTiles = new QHBoxLayout;
    firstTiles->setSpacing(10);
    firstTiles->addWidget(statCard(QStringLiteral("İşçilik Geliri"), Shade::green800,
                                   QStringLiteral("iscilikGeliri"), m_iscilik, report));
    firstTiles->addWidget(statCard(QStringLiteral("Parça Geliri"), Shade::orange800,
                                   QStringLiteral("parcaGeliri"), m_parca, report));
    column->addLayout(firstTiles);
    auto* secondTiles = new QHBoxLayout;
    secondTiles->setSpacing(10);
    secondTiles->addWidget(statCard(QStringLiteral("Tamamlanan Servis"), Shade::blueGrey600,
                                    QStringLiteral("servisSayisi"), m_sayi, report));
    secondTiles->addWidget(statCard(QStringLiteral("Ortalama Servis Değeri"), Shade::purple700,
                                    QStringLiteral("ortalamaServisDegeri"), m_ortalama, report));
    column->addLayout(secondTiles);

    // Created before the rowList() calls, which set the model on the list and capture its pointer.
    m_technicians = new GelirSatiriModel(this);
    m_customers = new GelirSatiriModel(this);
    // Kept in a member because show() hides it together with an empty technician list; the
    // customer heading is not changed after this.
    m_technicianHeading = heading(QStringLiteral("Teknisyen Bazlı Gelir ve Performans"), report);
    column->addWidget(m_technicianHeading);
    m_technicianList = rowList(QStringLiteral("teknisyenGelirList"), m_technicians,
                               QStringLiteral("engineering"), report);
    column->addWidget(m_technicianList);
    column->addWidget(heading(QStringLiteral("Müşteri Bazlı Gelir"), report));
    m_customerList =
        rowList(QStringLiteral("musteriGelirList"), m_customers, QStringLiteral("person"), report);
    column->addWidget(m_customerList);
    // Takes up the spare height, so that a short report stays at the top of the page instead of
    // spreading out.
    column->addStretch();
    auto* empty = new EmptyState(QStringLiteral("query_stats"), QStringLiteral("Henüz veri yok"),
                                 QStringLiteral("Tamamlanmış servis olunca burada rapor görünür."),
                                 nullptr, m_frame, QStringLiteral("gelirRaporuEmpty"));
    m_frame->setContent(scroll, empty, {});
    // Connected before start(), so that the signal is not missed even if the first read ends at
    // once.
    connect(m_frame, &ReportFrame::loaded, this, &ServisKarlilikRaporuScreen::loaded);
    // Comes last, since from here on a read may end in show(), which needs the labels, lists and
    // models made above.
    m_frame->start([this] { return load(); });
}

bool ServisKarlilikRaporuScreen::isLoading() const
{
    return m_frame->isLoading();
}

// The page keeps no copy of the figures: each result goes straight to show(), whose answer tells
// the frame whether there is anything to report. The second function uses this page after the
// read, so the page must still exist then.
QCoro::Task<> ServisKarlilikRaporuScreen::load()
{
    co_await m_frame->read<ServiceReportOperations::Revenue>(
        [] { return ServiceReportOperations::revenue(); },
        [this](ServiceReportOperations::Revenue revenue) { m_frame->showFigures(show(revenue)); });
}

// Fills the whole page from a single result, so the totals and both lists stay in step with each
// other.
bool ServisKarlilikRaporuScreen::show(const ServiceReportOperations::Revenue& revenue)
{
    const ServisKarlilikOzet& ozet = revenue.ozet;
    m_total->setText(QStringLiteral("TOPLAM GELİR: ") +
                     TurkishFormat::formatKurus(ozet.toplamGelir()));
    m_iscilik->setText(TurkishFormat::formatKurus(ozet.iscilikGeliri));
    m_parca->setText(TurkishFormat::formatKurus(ozet.parcaGeliri));
    m_sayi->setText(QString::number(ozet.servisSayisi));
    m_ortalama->setText(TurkishFormat::formatKurus(ozet.ortalamaServisDegeri()));

    QList<GelirSatiriModel::Row> technicians;
    for (const GelirPayi& pay : ServisKarlilikService::sorted(ozet.teknisyenGeliri)) {
        // Looked up without inserting: a technician can have revenue but no performance entry, and
        // then the row's second line stays empty.
        const auto performans = revenue.performans.constFind(pay.id);
        // An id with no known name still gets its row, under the general word, so its amount is
        // not lost from the list.
        technicians.append(
            {revenue.names.value(pay.id, QStringLiteral("Teknisyen")),
             performans == revenue.performans.constEnd() ? QString() : performans->satir(),
             TurkishFormat::formatKurus(pay.kurus)});
    }
    QList<GelirSatiriModel::Row> customers;
    for (const GelirPayi& pay : ServisKarlilikService::sorted(ozet.musteriGeliri)) {
        customers.append({revenue.names.value(pay.id, QStringLiteral("Müşteri")), QString(),
                          TurkishFormat::formatKurus(pay.kurus)});
    }
    // The rows go in before the heights are fitted, because fitHeight() asks the model for its
    // count. With three technicians it passes 3 rows of 64; called earlier it would size the list
    // for the previous read.
    m_technicians->setRows(std::move(technicians));
    m_customers->setRows(std::move(customers));
    fitHeight(m_technicianList, m_technicians);
    fitHeight(m_customerList, m_customers);
    // Without technician revenue both the heading and its list go, so no title stands over an
    // empty space. Setting it on each read brings them back once there are rows.
    m_technicianHeading->setVisible(m_technicians->rowCount() > 0);
    m_technicianList->setVisible(m_technicians->rowCount() > 0);
    // Decided by the number of services, not by the amount: one service with zero revenue still
    // shows the figures.
    return ozet.servisSayisi != 0;
}
