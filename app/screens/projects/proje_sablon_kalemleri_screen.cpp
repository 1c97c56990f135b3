/*
 * Shows one template's material lines and unit-price lines on a single scrolling page, with a
 * total and an add button for both kinds. load() keeps the read in m_kalemler and rebuild() makes
 * a whole new page from it, so cards are not patched in place. The buttons and card actions lead
 * to the dialogs and deletions at the end, and these come back to load() after their write. Both
 * kinds of line go through addLineSection(), which learns from member pointers which fields hold
 * the quantity and the price.
 */
#include "screens/projects/proje_sablon_kalemleri_screen.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

#include "modules/business_type.h"
#include "screens/projects/proje_sablon_dialogs.h"
#include "screens/projects/project_page_parts.h"
#include "screens/projects/project_rows_view.h"
#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "widgets/edge_layout.h"
#include "widgets/loading_stack.h"
#include "widgets/write_feedback.h"
#include "widgets/scroll_page.h"

namespace {

using namespace ProjectPageParts;

QString lineSubtitle(double quantity, const QString& unit, double price)
{
    return quantityText(quantity) + QLatin1Char(' ') + unit + QStringLiteral(" × ") +
           TurkishFormat::formatMoney(price);
}

// One kind of a template's lines: its cards with their values and the total under them, or a
// word that there are none; then its add button.
template <typename Line>
struct LineSection {
    const char* rowsName;
    QString noneText;
    const char* noneName;
    QString totalLabel;
    const char* totalName;
    QString addText;
    const char* addName;
    // Member pointers let one template serve both records, miktar and birimMaliyet for materials,
    // contractQuantity and unitPrice for unit-price lines. The unit and id are read by name, so a
    // Line type must have both under those names.
    double Line::*quantity;
    double Line::*price;
    // The card's icon, colour and title; the rest follows from the quantity and price.
    std::function<ProjectRowsModel::Row(const Line&)> card;
    // Called with the line to edit it, or with an empty value from the add button to start a new
    // one.
    std::function<void(std::optional<Line>)> edit;
    std::function<void(qint64)> remove;
};

template <typename Line>
void addLineSection(QVBoxLayout* column, QWidget* page, const QList<Line>& lines,
                    const LineSection<Line>& section)
{
    // The section is a temporary of the caller and is gone once the page is built. The edit and
    // delete handlers run on later clicks and therefore hold their own copies of the callbacks,
    // while the row builder holds a reference and must not be kept beyond this call.
    const ProjectRowsView* view = addRows<Line>(
        column, page, lines, {section.rowsName, section.noneText, section.noneName},
        [&section](const Line& line) {
            const double quantity = line.*section.quantity;
            const double price = line.*section.price;
            ProjectRowsModel::Row row = section.card(line);
            row.subtitle = lineSubtitle(quantity, line.unit, price);
            row.figure = TurkishFormat::formatKurus(Money::lineKurus(quantity, price));
            row.actions = {ProjectRowsModel::editAction(), ProjectRowsModel::deleteAction()};
            return row;
        },
        {{QStringLiteral("edit"), [edit = section.edit](const Line& line) { edit(line); }},
         {QStringLiteral("delete"),
          [remove = section.remove](const Line& line) { remove(line.id.value_or(0)); }}});
    // No view comes back when the list is empty and the "none" text stands in its place; the
    // divider and total are then left out.
    if (view) {
        qint64 total = 0;
        for (const Line& line : lines) {
            // Adds amounts already rounded to kuruş, the same figures the cards show: 0,5 × 2,50
            // gives 125 and 3 × 1,10 gives 330, so the total is 455.
            total =
                Money::add(total, Money::lineKurus(line.*section.quantity, line.*section.price));
        }
        divider(column, page);
        column->addLayout(labelledValue(
            section.totalLabel,
            text(TurkishFormat::formatKurus(total), section.totalName, page, {}, true), page));
    }
    // Added outside the test above, so an empty section can still get its first line.
    addTextButton(column, QStringLiteral("add"), section.addText, section.addName, page,
                  [edit = section.edit] { edit(std::nullopt); });
}

}  // namespace

ProjeSablonKalemleriScreen::ProjeSablonKalemleriScreen(ProjeSablonu sablon, QWidget* parent)
    // Only the first read shows the spinner or its failure; later ones keep the lines and say
    // why they failed.
    : LineListPage({.name = QStringLiteral("projeSablonKalemleriScreen"),
                    .title = sablon.ad,
                    .failureName = QStringLiteral("sablonKalemleriError"),
                    .later = ListRead::Later::snack,
                    .askAgainAfterFailure = true,
                    .addKey = false},
                   parent),
      m_sablon(std::move(sablon))
{
    // The scroll area is made once and stays in the body; rebuild() swaps the page inside it.
    m_scroll = ScrollPage::area(body(), QStringLiteral("sablonKalemleriScroll"));
    body()->addWidget(m_scroll);
}

QCoro::Task<> ProjeSablonKalemleriScreen::load()
{
    // Set only by the callback that receives the lines. It tells a good read from a failed one,
    // which leaves the earlier lines in m_kalemler untouched.
    bool read = false;
    const bool shown = co_await LineListPage::read<ProjeSablonOperations::Kalemler>(
        ProjeSablonOperations::kalemler(m_sablon.id.value_or(0)),
        [this, &read](ProjeSablonOperations::Kalemler kalemler) {
            m_kalemler = std::move(kalemler);
            read = true;
        });
    // Only a read that delivered lines rebuilds the page; when `shown` is false, what is on screen
    // stays as it is.
    if (shown && read) {
        rebuild();
    } else if (shown) {
        // A failed first read takes the spinner's place with its reason.
        showState(m_scroll);
    }
}

void ProjeSablonKalemleriScreen::rebuild()
{
    const auto& scheme = AppTheme::current().scheme;
    // Made without a parent and filled completely before it is handed to the scroll area below, so
    // the old page stays up until the new one is ready.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("sablonKalemleriPage"));
    QVBoxLayout* column = paddedColumn(page, QMargins(16, 8, 16, 24), 8);
    column->addWidget(text(BusinessTypes::label(m_sablon.businessType), "sablonSectorLabel", page,
                           scheme.onSurfaceVariant, false, 12));

    // The callbacks drop the task they get back. A QCoro task starts at once and runs on without
    // being awaited, so the dialog or the deletion still goes through to its end.
    addLineSection<ProjeSablonKalemi>(
        column, page, m_kalemler.malzemeler,
        {"sablonKalemRows", QStringLiteral("Henüz malzeme eklenmedi."), "noSablonKalem",
         QStringLiteral("Toplam Malzeme Maliyeti"), "sablonMalzemeToplam",
         QStringLiteral("Malzeme Ekle"), "addSablonKalemButton", &ProjeSablonKalemi::miktar,
         &ProjeSablonKalemi::birimMaliyet,
         [](const ProjeSablonKalemi& line) {
             return ProjectRowsModel::Row{QStringLiteral("inventory_2"), Shade::brown600,
                                          line.description};
         },
         [this](std::optional<ProjeSablonKalemi> line) { showKalemDialog(std::move(line)); },
         [this](qint64 id) { deleteKalem(id); }});

    // The second section differs in its note, its icon and its title, which joins the code and the
    // description; the subtitle, amount and actions come from the same helper as above.
    divider(column, page);
    column->addWidget(
        heading(QStringLiteral("Poz Listesi (Sözleşme Kalemleri)"), "sablonPozHeading", page));
    column->addWidget(text(QStringLiteral("Müşteriyle yapılan sözleşmedeki iş kalemleri — şablon "
                                          "uygulanınca projenin Poz Listesi'ne kopyalanır."),
                           "sablonPozNote", page, scheme.onSurfaceVariant, false, 12));

    addLineSection<ProjeSablonPozKalemi>(
        column, page, m_kalemler.pozlar,
        {"sablonPozRows", QStringLiteral("Henüz poz kalemi eklenmedi."), "noSablonPoz",
         QStringLiteral("Sözleşme Toplamı"), "sablonSozlesmeToplam",
         QStringLiteral("Poz Kalemi Ekle"), "addSablonPozButton",
         &ProjeSablonPozKalemi::contractQuantity, &ProjeSablonPozKalemi::unitPrice,
         [primary = scheme.primary](const ProjeSablonPozKalemi& line) {
             return ProjectRowsModel::Row{QStringLiteral("checklist"), primary,
                                          pozTitle(line.kod, line.description)};
         },
         [this](std::optional<ProjeSablonPozKalemi> line) { showPozKalemiDialog(std::move(line)); },
         [this](qint64 id) { deletePozKalemi(id); }});
    column->addStretch();

    ScrollPage::replace(m_scroll, page);
    // Brings the lines to the front in case the spinner or a failure message was the body's
    // current widget.
    body()->setCurrentWidget(m_scroll);
}

QCoro::Task<> ProjeSablonKalemleriScreen::showKalemDialog(std::optional<ProjeSablonKalemi> existing)
{
    // After a failed write the dialog opens again on what was typed.
    return editLine<ProjeSablonKalemi>(
        existing,
        [this, editing = existing.has_value()](const std::optional<ProjeSablonKalemi>& shown) {
            // The stock materials come from the same read as the lines, so the dialog offers the
            // stock as it was at the last load. `editing` is captured before the first try, so a
            // new line stays new when the dialog reopens with typed values.
            return askDialog<SablonKalemiDialog>(this, &SablonKalemiDialog::record, shown, editing,
                                                 m_kalemler.stokMalzemeleri.values());
        },
        [this](ProjeSablonKalemi line) {
            // Ties the line to this template; the dialog has no field for it, and a new line would
            // otherwise carry no owner.
            line.sablonId = m_sablon.id.value_or(0);
            return line;
        },
        &ProjeSablonOperations::saveKalem);
}

QCoro::Task<> ProjeSablonKalemleriScreen::showPozKalemiDialog(
    std::optional<ProjeSablonPozKalemi> existing)
{
    return editLine<ProjeSablonPozKalemi>(
        existing,
        [this, editing = existing.has_value()](const std::optional<ProjeSablonPozKalemi>& shown) {
            return askDialog<SablonPozKalemiDialog>(this, &SablonPozKalemiDialog::record, shown,
                                                    editing);
        },
        [this, isNew = !existing](ProjeSablonPozKalemi line) {
            line.sablonId = m_sablon.id.value_or(0);
            // A new line goes to the end: with two lines present it gets position 2, counting from
            // 0. An edited line keeps its place.
            if (isNew) {
                line.sira = m_kalemler.pozlar.size();
            }
            return line;
        },
        &ProjeSablonOperations::savePozKalemi);
}

QCoro::Task<> ProjeSablonKalemleriScreen::deleteKalem(qint64 id)
{
    // Returns the combined task, so a caller that awaits it waits for the reload as well as the
    // deletion.
    return writeThenLoad(ProjeSablonOperations::deleteKalem(id));
}

QCoro::Task<> ProjeSablonKalemleriScreen::deletePozKalemi(qint64 id)
{
    // Takes the same path as deleteKalem(), so the contract total is also computed anew from the
    // lines read back.
    return writeThenLoad(ProjeSablonOperations::deletePozKalemi(id));
}
