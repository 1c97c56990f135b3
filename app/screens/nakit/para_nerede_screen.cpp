/*
 * Builds a fixed column of cards once, in the constructor, and afterwards changes only the amounts
 * in them. Each amount label starts empty and is kept as a member. load() reads one
 * ParaNeredeSnapshot through frame() and passes it to show(), which stores it and rewrites the
 * amounts, so the figures on the page come from the same reading.
 */
#include "screens/nakit/para_nerede_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "operations/cash_analytics_operations.h"
#include "screens/nakit/tinted_card.h"
#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "utils/turkish_format.h"
#include "widgets/cash_colors.h"
#include "widgets/edge_layout.h"
#include "widgets/flow_layout.h"
#include "widgets/ground_card.h"
#include "widgets/hint_label.h"
#include "widgets/text_column.h"

namespace {

constexpr int kTileIconSize = 22;
constexpr int kFlowIconSize = 24;
constexpr int kTileSpacing = 10;
const QMargins kSolidPadding(28, 20, 28, 20);
const QColor kOnSolid(Qt::white);
// The secondary lines on a solid card.
const QColor kOnSolidMuted(255, 255, 255, 190);

// Named `name` where it is made, when one is given.
QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent,
                  const QString& name = {})
{
    // Wrapping is on for each label made here; a caller that needs its text on one line turns it
    // off again, as addTile() does for its amount.
    QLabel* label = namedLabel(name, font, parent, text);
    label->setWordWrap(true);
    GroundCard::ink(label, color);
    return label;
}

}  // namespace

ParaNeredeScreen::ParaNeredeScreen(QWidget* parent)
    : CashViewPage(QStringLiteral("Para Nerede?"), QStringLiteral("Nakit pozisyonunun anlık özeti"),
                   "paraNerede", CashAnalyticsOperations::sourceTables(), parent)
{
    // Colours and fonts are taken from the theme once, while the page is built; show() sets only
    // texts.
    const AppThemeData& theme = AppTheme::current();
    // content() is a layout, so the cards take the widget that holds it as their parent.
    QWidget* page = content()->parentWidget();

    auto* hero = new TintedCard(theme.scheme.primary, TintedCard::Look::Solid, page,
                                QStringLiteral("paraNeredeHero"));
    // TintedCard starts with margins of 16 at the sides, and Qt adds a widget's own margins to
    // those of its layout. Zeroed, they leave kSolidPadding alone to set the distance: 28 at the
    // left instead of 16 + 28 = 44.
    hero->setContentsMargins(0, 0, 0, 0);
    // Clear of the cut corners.
    auto* heroColumn = paddedColumn(hero, kSolidPadding, 6);
    const QColor onHero = theme.scheme.onPrimary;
    const QColor onHeroMuted = withAlpha(onHero, 0.8);
    heroColumn->addWidget(textLabel(QStringLiteral("Bugünkü kullanılabilir para"),
                                    theme.bodyMedium(), onHeroMuted, hero));
    m_available = textLabel({}, theme.font(30, 700, -0.5), onHero, hero,
                            QStringLiteral("paraNeredeAvailable"));
    heroColumn->addWidget(m_available);
    m_split =
        textLabel({}, theme.bodyMedium(), onHeroMuted, hero, QStringLiteral("paraNeredeSplit"));
    heroColumn->addWidget(m_split);
    content()->addWidget(hero);

    auto* tiles = new QWidget(page);
    tiles->setObjectName(QStringLiteral("paraNeredeTiles"));
    // The layout installs itself on `tiles` through its parent argument, so the pointer isn't
    // kept. It has to exist before the first addTile(), which reaches it through row->layout().
    new FlowLayout(tiles, 0, kTileSpacing, kTileSpacing);
    m_receivables = addTile(tiles, "paraNeredeTile_alacak", QStringLiteral("trending_up"),
                            QStringLiteral("Alacak"), Shade::blue800);
    m_payables = addTile(tiles, "paraNeredeTile_borc", QStringLiteral("trending_down"),
                         QStringLiteral("Borç"), CashColors::expense());
    m_chequesReceived = addTile(tiles, "paraNeredeTile_cekAlinan", QStringLiteral("receipt_long"),
                                QStringLiteral("Bekleyen Çek (Alınan)"), Shade::teal600);
    m_chequesGiven = addTile(tiles, "paraNeredeTile_senetVerilen", QStringLiteral("description"),
                             QStringLiteral("Bekleyen Senet (Verilen)"), Shade::purple800);
    content()->addWidget(tiles);

    QLabel* week = namedLabel(QStringLiteral("paraNeredeWeekHeading"), theme.titleMedium(), page,
                              QStringLiteral("Önümüzdeki 7 gün"));
    content()->addWidget(week);
    auto* flows = new QWidget(page);
    // Gives `flows` the horizontal layout that addFlowCard() casts to, so it must come before both
    // calls.
    edgeRow(flows, kTileSpacing);
    m_inflow = addFlowCard(flows, "paraNeredeInflow", QStringLiteral("arrow_downward"),
                           QStringLiteral("Beklenen Tahsilat"), CashColors::income());
    m_outflow = addFlowCard(flows, "paraNeredeOutflow", QStringLiteral("arrow_upward"),
                            QStringLiteral("Beklenen Ödeme"), CashColors::expense());
    content()->addWidget(flows);

    // The ground is a fixed dark shade and not a theme colour, so the texts on it use the fixed
    // whites kOnSolid and kOnSolidMuted, where the hero card uses onPrimary.
    auto* estimate = new TintedCard(Shade::blueGrey900, TintedCard::Look::Solid, page,
                                    QStringLiteral("paraNeredeEstimateCard"));
    estimate->setContentsMargins(0, 0, 0, 0);
    auto* estimateColumn = paddedColumn(estimate, kSolidPadding, 6);
    estimateColumn->addWidget(textLabel(QStringLiteral("30 günlük vade takvimine göre nakit"),
                                        theme.bodyMedium(), kOnSolidMuted, estimate));
    m_estimate = textLabel({}, theme.font(26, 700, -0.4), kOnSolid, estimate,
                           QStringLiteral("paraNeredeEstimate"));
    estimateColumn->addWidget(m_estimate);
    estimateColumn->addWidget(
        textLabel(QStringLiteral("Sisteme girilen, vade tarihi belli cari hareketlere dayanır — "
                                 "planlanmamış gider/gelir dahil değildir."),
                  theme.font(12), kOnSolidMuted, estimate));
    content()->addWidget(estimate);
    // The stretch takes the spare height below the last card, so the cards stay together at the
    // top of a tall window.
    content()->addStretch(1);
}

// Adds a tile to the layout `row` already has and returns the amount label for show() to fill.
// `name` goes to the tile and, with "Amount" added, to the label: "paraNeredeTile_alacak" gives
// "paraNeredeTile_alacakAmount".
QLabel* ParaNeredeScreen::addTile(QWidget* row, const char* name, const QString& icon,
                                  const QString& label, const QColor& color)
{
    const AppThemeData& theme = AppTheme::current();
    auto* tile = new TintedCard(color, TintedCard::Look::Tint, row, QString::fromLatin1(name));
    tile->setMinimumWidth(kTileMinimumWidth);
    tile->setContentsMargins(14, 12, 14, 12);
    auto* column = new QVBoxLayout(tile);
    column->setSpacing(4);
    column->addWidget(fixedIconLabel(icon, color, kTileIconSize, tile));
    column->addWidget(textLabel(label, theme.font(12, 500), theme.scheme.onSurfaceVariant, tile));
    QLabel* amount = textLabel({}, theme.font(16, 700), color, tile,
                               QString::fromLatin1(name) + QStringLiteral("Amount"));
    // Undoes the wrapping set by textLabel(), so that an amount isn't broken over two lines in a
    // narrow tile.
    amount->setWordWrap(false);
    column->addWidget(amount);
    row->layout()->addWidget(tile);
    return amount;
}

// Like addTile(), but the naming is the other way round: the amount label gets `name` itself and
// the card gets the suffix, as in "paraNeredeInflow" and "paraNeredeInflowCard". Code that looks
// widgets up by name depends on this difference.
QLabel* ParaNeredeScreen::addFlowCard(QWidget* row, const char* name, const QString& icon,
                                      const QString& label, const QColor& color)
{
    const AppThemeData& theme = AppTheme::current();
    auto* card = new TintedCard(color, TintedCard::Look::Tint, row,
                                QString::fromLatin1(name) + QStringLiteral("Card"));
    auto* line = new QHBoxLayout(card);
    line->setSpacing(12);
    line->addWidget(fixedIconLabel(icon, color, kFlowIconSize, card));
    QVBoxLayout* column = addTextColumn(line);
    column->addWidget(textLabel(label, theme.font(12, 500), theme.scheme.onSurfaceVariant, card));
    QLabel* amount = textLabel({}, theme.font(16, 700), color, card, QString::fromLatin1(name));
    column->addWidget(amount);
    // The stretch argument belongs to QBoxLayout and not to QLayout, hence the cast. It is
    // unchecked, so `row` must hold a QHBoxLayout. Both cards get stretch 1 and so share the width
    // evenly.
    static_cast<QHBoxLayout*>(row->layout())->addWidget(card, 1);
    return amount;
}

// The reading lambda captures nothing and so touches no member of the screen; only the second one,
// which receives the finished value, reaches the labels through show().
QCoro::Task<> ParaNeredeScreen::load()
{
    co_await frame()->read<ParaNeredeSnapshot>([] { return CashAnalyticsOperations::paraNerede(); },
                                               [this](ParaNeredeSnapshot value) { show(value); });
}

void ParaNeredeScreen::show(const ParaNeredeSnapshot& snapshot)
{
    using TurkishFormat::formatMoney;
    // Kept for snapshot(), which stays empty until the first reading has been shown.
    m_snapshot = snapshot;
    m_available->setText(formatMoney(snapshot.availableToday()));
    m_split->setText(QStringLiteral("Kasa ") + formatMoney(snapshot.cashTotal) +
                     QStringLiteral(" · Banka ") + formatMoney(snapshot.bankTotal));
    m_receivables->setText(formatMoney(snapshot.receivables));
    m_payables->setText(formatMoney(snapshot.payables));
    m_chequesReceived->setText(formatMoney(snapshot.chequesReceived));
    m_chequesGiven->setText(formatMoney(snapshot.chequesGiven));
    // The signs are put in front by hand to mark the direction and don't depend on the value, so a
    // zero amount carries its sign too.
    m_inflow->setText(QStringLiteral("+") + formatMoney(snapshot.dueIn7d));
    m_outflow->setText(QStringLiteral("-") + formatMoney(snapshot.dueOut7d));
    m_estimate->setText(formatMoney(snapshot.estimated30dCash()));
}
