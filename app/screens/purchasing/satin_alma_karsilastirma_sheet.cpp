/*
 * Builds the dialog that compares supplier prices from a table computed beforehand; nothing is
 * calculated or read again here. The constructor does all the work once: an empty table gives one
 * explanatory label, otherwise a scroll area gets a title per material and a row per supplier.
 * Material names come from the list passed in, supplier names from the application state. Each
 * text put on screen for a material or supplier is also appended to m_lines, so lines() mirrors
 * the rows in the same order.
 */
#include "screens/purchasing/satin_alma_karsilastirma_sheet.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "providers/app_state.h"
#include "theme/app_theme.h"
#include "utils/turkish_format.h"
#include "widgets/divider_line.h"
#include "widgets/hint_label.h"
#include "widgets/scroll_page.h"
#include "widgets/variant_button.h"
#include "widgets/edge_layout.h"

namespace {

// The list has this fixed height however many rows it holds; the close button sits outside the
// scroll area and stays visible.
constexpr int kSheetListHeight = 420;

}  // namespace

// Called twice per supplier, for the label and for m_lines, so both carry the same text. The
// number in brackets is price.count.
QString SatinAlmaKarsilastirmaSheet::pricesText(const TedarikciFiyat& price)
{
    return QStringLiteral("Son: ") + TurkishFormat::formatMoney(price.lastPrice) +
           QStringLiteral(" · Ort: ") + TurkishFormat::formatMoney(price.averagePrice) +
           QStringLiteral(" (") + QString::number(price.count) + QLatin1Char(')');
}

SatinAlmaKarsilastirmaSheet::SatinAlmaKarsilastirmaSheet(const QList<MalzemeFiyatlari>& table,
                                                         const QList<StokMalzeme>& materials,
                                                         const AppState& state, QWidget* parent)
    : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("satinAlmaKarsilastirma"));
    setWindowTitle(QStringLiteral("Fiyat Karşılaştırma"));
    setMinimumWidth(480);
    const auto& theme = AppTheme::current();
    auto* column = paddedColumn(this, {24, 20, 24, 16});

    if (table.isEmpty()) {
        auto* none = centredLabel(
            QStringLiteral("Henüz karşılaştırılabilir veri yok — bir talebe hem malzeme hem "
                           "tedarikçi hem birim fiyat girildiğinde burada görünür."),
            QStringLiteral("karsilastirmaEmpty"), this);
        none->setWordWrap(true);
        column->addWidget(none);
        m_lines.append(none->text());
    } else {
        // Without the persons every supplier would read as unknown: the reason comes first.
        if (const std::optional<QString> unread = state.personsUnread()) {
            auto* hint = hintLabel(*unread, this, QStringLiteral("karsilastirmaPersonsError"));
            column->addWidget(hint);
        }
        QHash<qint64, QString> names;
        // A material without an id is filed under 0, and of several such materials the last one
        // wins.
        for (const StokMalzeme& material : materials) {
            names.insert(material.id.value_or(0), material.name);
        }
        QScrollArea* scroll = ScrollPage::area(this, QStringLiteral("karsilastirmaScroll"));
        scroll->setFixedHeight(kSheetListHeight);
        auto* inner = new QWidget(scroll);
        auto* rows = new QVBoxLayout(inner);
        auto* heading = fontLabel(QStringLiteral("Fiyat Karşılaştırma"), theme.titleLarge(), inner);
        rows->addWidget(heading);
        for (const MalzemeFiyatlari& material : table) {
            // A material that is in the table but not in the passed list still gets its block,
            // under a fallback title.
            const QString name =
                names.value(material.malzemeId, QStringLiteral("Bilinmeyen malzeme"));
            auto* title = fontLabel(name, theme.font(15, 700), inner);
            rows->addWidget(title);
            m_lines.append(name);
            for (const TedarikciFiyat& price : material.suppliers) {
                // While the persons are unread a supplier is not called unknown.
                const QString who = state.personName(price.supplierId);
                // The name has stretch 1 and the prices none, so spare width goes to the name and
                // the prices sit at the right edge.
                auto* line = new QHBoxLayout;
                line->addWidget(new QLabel(who, inner), 1);
                line->addWidget(new QLabel(pricesText(price), inner));
                rows->addLayout(line);
                m_lines.append(who + QLatin1Char('|') + pricesText(price));
            }
            addDivider(rows, inner);
        }
        // Takes up the spare height, so that a short list stays at the top instead of spreading
        // over the area.
        rows->addStretch();
        // The layout is set and filled before this call: QScrollArea does not show a widget whose
        // layout is added afterwards. The area owns inner from here on.
        scroll->setWidget(inner);
        column->addWidget(scroll);
    }
    auto* close = variantButton(QStringLiteral("karsilastirmaClose"), QStringLiteral("text"), this,
                                QStringLiteral("Kapat"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    column->addWidget(close, 0, Qt::AlignRight);
}
