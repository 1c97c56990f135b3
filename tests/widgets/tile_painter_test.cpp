#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "support/ui_test_environment.h"
#include "theme/app_theme.h"
#include "widgets/record_tile_delegate.h"
#include "widgets/selection_state.h"
#include "widgets/tile_painter.h"

namespace {

class TilePainterTest : public UiTestEnvironment {};

TEST_F(TilePainterTest, ALeadBadgeIsATintedCircleWithItsIconInItsColour)
{
    const QColor colors[] = {QColor(0x15, 0x65, 0xC0), QColor(0xF4, 0x43, 0x36),
                             QColor(0x38, 0x8E, 0x3C)};
    for (const QColor& color : colors) {
        SCOPED_TRACE(color.name().toStdString());
        const QImage badge = TilePainter::leadBadge(QStringLiteral("description"), color)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(badge.size(), QSize(TilePainter::kBadgeSize, TilePainter::kBadgeSize));
        // Outside the circle: nothing.
        EXPECT_EQ(qAlpha(badge.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(badge.pixel(39, 39)), 0);
        // Inside it, beside the icon: the colour, faint.
        const QColor tint = QColor::fromRgba(badge.pixel(20, 4));
        EXPECT_NEAR(tint.alphaF(), 0.15, 0.02);
        EXPECT_NEAR(tint.hueF(), color.hueF(), 0.02);
        // The icon, in the middle half, is drawn in the colour itself.
        int strong = 0;
        for (int y = 10; y < 30; ++y) {
            for (int x = 10; x < 30; ++x) {
                const QColor ink = QColor::fromRgba(badge.pixel(x, y));
                if (ink.alphaF() > 0.9) {
                    ++strong;
                    EXPECT_NEAR(ink.hueF(), color.hueF(), 0.02);
                }
            }
        }
        EXPECT_GT(strong, 20);
    }
}

TEST_F(TilePainterTest, AKeptLeadBadgeIsTheLeadBadgeOfItsIconAndColourDrawnOnce)
{
    struct Case {
        const char* icon;
        QColor color;
    };
    const Case cases[] = {{"call_received", QColor(0x15, 0x65, 0xC0)},
                          {"call_made", QColor(0x15, 0x65, 0xC0)},
                          {"call_made", QColor(0xF4, 0x43, 0x36)},
                          {"description", QColor(0x67, 0x3A, 0xB7)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.icon) + " " + c.color.name().toStdString());
        const QString icon = QString::fromLatin1(c.icon);
        const QPixmap kept = TilePainter::keptLeadBadge(icon, c.color);
        EXPECT_EQ(kept.toImage(), TilePainter::leadBadge(icon, c.color).toImage());
        // Asked again, the same pixmap comes back instead of a new drawing.
        EXPECT_EQ(TilePainter::keptLeadBadge(icon, c.color).cacheKey(), kept.cacheKey());
    }
    // Another icon or colour is another badge.
    EXPECT_NE(
        TilePainter::keptLeadBadge(QStringLiteral("call_made"), QColor(0x15, 0x65, 0xC0)).toImage(),
        TilePainter::keptLeadBadge(QStringLiteral("call_received"), QColor(0x15, 0x65, 0xC0))
            .toImage());
    EXPECT_NE(
        TilePainter::keptLeadBadge(QStringLiteral("call_made"), QColor(0x15, 0x65, 0xC0)).toImage(),
        TilePainter::keptLeadBadge(QStringLiteral("call_made"), QColor(0xF4, 0x43, 0x36))
            .toImage());
}

// A round badge is its colour, solid, inside the circle and nothing outside it; its text, when
// given, is written in the ink over the middle.
TEST_F(TilePainterTest, ARoundBadgeIsASolidCircleWithItsTextInTheInk)
{
    struct Case {
        const char* name;
        int size;
        QString text;
    };
    const Case cases[] = {{"legend dot", 10, {}}, {"initials", 28, QStringLiteral("MK")}};
    const QColor fill(0x15, 0x65, 0xC0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage badge = TilePainter::roundBadge(c.size, fill, c.text, Qt::white, QFont())
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(badge.size(), QSize(c.size, c.size));
        EXPECT_EQ(qAlpha(badge.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(badge.pixel(c.size - 1, c.size - 1)), 0);
        EXPECT_EQ(QColor::fromRgba(badge.pixel(c.size / 2, 1)).rgb(), fill.rgb());
        int white = 0;
        for (int y = c.size / 4; y < c.size * 3 / 4; ++y) {
            for (int x = 2; x < c.size - 2; ++x) {
                white += QColor::fromRgba(badge.pixel(x, y)).lightness() > 200 ? 1 : 0;
            }
        }
        EXPECT_EQ(white > 0, !c.text.isEmpty());
    }
}

// A dot fills its place in its colour whatever pen the painter held, and nothing around it.
TEST_F(TilePainterTest, ADotFillsItsPlaceInItsColourWithNoOutline)
{
    struct Case {
        const char* name;
        QRectF place;
    };
    const Case cases[] = {{"whole pixels", QRectF(4, 4, 10, 10)},
                          {"half pixels", QRectF(3.5, 6.5, 14, 14)}};
    const QColor color(0x0E, 0x7C, 0x86);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(24, 24, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::red, 3));
        TilePainter::dot(&painter, c.place, color);
        painter.end();
        const QPoint middle = c.place.center().toPoint();
        EXPECT_EQ(QColor::fromRgba(image.pixel(middle)).rgb(), color.rgb());
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(23, 23)), 0);
        // The old pen drew nothing: no red anywhere.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                EXPECT_LT(qRed(image.pixel(x, y)), 128) << x << "," << y;
            }
        }
        // Just outside its place, left and right of the middle: nothing.
        EXPECT_EQ(qAlpha(image.pixel(int(c.place.left()) - 1, middle.y())), 0);
        EXPECT_EQ(qAlpha(image.pixel(int(c.place.right()) + 1, middle.y())), 0);
    }
}

// The leading badge drawn in place: the circle in its colour at the tint asked, the icon in the
// colour within a square of the size asked in the circle's middle; the plain badge is the 22
// pixel icon at 0.15.
TEST_F(TilePainterTest, ALeadDrawsItsTintAndItsIconOfTheSizeAsked)
{
    struct Case {
        const char* name;
        int iconSize;
        qreal tint;
        bool plain;
    };
    const Case cases[] = {{"plain", 22, 0.15, true},
                          {"smaller icon, fainter", 20, 0.14, false},
                          {"small icon, stronger", 14, 0.30, false}};
    const QColor color(0x15, 0x65, 0xC0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            if (c.plain) {
                TilePainter::lead(&painter, QRectF(0, 0, 40, 40), QStringLiteral("description"),
                                  color, false, false);
            } else {
                TilePainter::tintedLead(&painter, QRectF(0, 0, 40, 40),
                                        QStringLiteral("description"), color, c.iconSize, c.tint);
            }
        }
        const QImage badge = image.convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(qAlpha(badge.pixel(0, 0)), 0);
        EXPECT_NEAR(QColor::fromRgba(badge.pixel(20, 3)).alphaF(), c.tint, 0.02);
        const QRect square(20 - c.iconSize / 2, 20 - c.iconSize / 2, c.iconSize, c.iconSize);
        QRect inked;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (QColor::fromRgba(badge.pixel(x, y)).alphaF() > 0.9) {
                    inked |= QRect(x, y, 1, 1);
                }
            }
        }
        EXPECT_TRUE(square.contains(inked))
            << inked.x() << "," << inked.y() << " " << inked.width() << "x" << inked.height();
        EXPECT_GT(inked.height(), c.iconSize / 2);
    }
}

// The ground is lighter under the mouse unless a fill is given, which it keeps either way; it
// leaves the gap above and below the card bare.
TEST_F(TilePainterTest, AGroundTakesTheFillGivenWhetherUnderTheMouseOrNot)
{
    const auto& scheme = AppTheme::current().scheme;
    const QColor chosen(0x15, 0x65, 0xC0);
    struct Case {
        const char* name;
        bool hovered;
        std::optional<QColor> fill;
        QColor expected;
    };
    const Case cases[] = {{"plain", false, std::nullopt, scheme.surfaceContainerLow},
                          {"under the mouse", true, std::nullopt, scheme.surfaceContainerHigh},
                          {"chosen", false, chosen, chosen},
                          {"chosen under the mouse", true, chosen, chosen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.state = c.hovered ? QStyle::State_MouseOver : QStyle::State_None;
        QRectF card;
        {
            QPainter painter(&image);
            card = c.fill ? TilePainter::ground(&painter, option, *c.fill)
                          : TilePainter::ground(&painter, option);
        }
        EXPECT_EQ(card, QRectF(0, TilePainter::kGap, 120, 60 - 2 * TilePainter::kGap));
        EXPECT_EQ(QColor::fromRgba(image.pixel(60, 30)).rgb(), c.expected.rgb());
        EXPECT_EQ(qAlpha(image.pixel(60, 1)), 0);
    }
}

// A card's ground is the theme's card colour inside its cut-corner edge, in the edge colour,
// and nothing beyond the cut corners, whatever the theme.
TEST_F(TilePainterTest, ACardGroundIsTheThemesCardInsideItsEdge)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        AppTheme::apply(*qApp, dark ? AppTheme::dark() : AppTheme::light());
        const AppThemeData& theme = AppTheme::current();
        QImage image(200, 80, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            TilePainter::cardGround(&painter, QRectF(0, 0, 200, 80));
        }
        EXPECT_EQ(QColor::fromRgba(image.pixel(100, 40)).rgb(), theme.cardBackground.rgb());
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(199, 79)), 0);
        const QColor edge = QColor::fromRgba(image.pixel(100, 0));
        EXPECT_NE(edge.rgb(), theme.cardBackground.rgb());
        EXPECT_GT(edge.alpha(), 0);
    }
    AppTheme::apply(*qApp, AppTheme::light());
}

// Pinned texts put the title at the top of the box in the title colour and the subtitle at its
// bottom in the secondary colour, with nothing between them or past the box's width, however
// long the texts.
TEST_F(TilePainterTest, PinnedTextsHoldTheTopAndTheBottomOfTheirBox)
{
    struct Case {
        const char* name;
        QString title;
        QString subtitle;
    };
    const Case cases[] = {
        {"short", QStringLiteral("Kasa"), QStringLiteral("ayse")},
        {"long", QStringLiteral("Çok uzun bir başlık ").repeated(8),
         QStringLiteral("çok uzun bir alt satır ").repeated(8)},
    };
    const AppThemeData& theme = AppTheme::current();
    const QRect box(10, 10, 160, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(200, 80, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            TilePainter::pinnedTexts(&painter, box, c.title, theme.font(14, 600), c.subtitle);
        }
        // The rows that hold ink, and the darkest ink in the top and bottom halves.
        QList<int> inked;
        int topDarkest = 255;
        int bottomDarkest = 255;
        for (int y = 0; y < image.height(); ++y) {
            bool any = false;
            for (int x = 0; x < image.width(); ++x) {
                const int lightness = QColor::fromRgb(image.pixel(x, y)).lightness();
                if (lightness < 200) {
                    any = true;
                    EXPECT_TRUE(box.contains(x, y)) << x << "," << y;
                    int& darkest = y < box.center().y() ? topDarkest : bottomDarkest;
                    darkest = std::min(darkest, lightness);
                }
            }
            if (any) {
                inked.append(y);
            }
        }
        ASSERT_FALSE(inked.isEmpty());
        EXPECT_LT(inked.first(), box.top() + 6);
        EXPECT_GT(inked.last(), box.bottom() - 6);
        // A gap between the two lines.
        EXPECT_FALSE(inked.contains(box.center().y()));
        // The title is drawn darker than the subtitle.
        EXPECT_LT(topDarkest, bottomDarkest);
    }
}

// The box of what is drawn unlike `ground` in `image`; null when nothing is.
QRect inkBox(const QImage& image, QRgb ground)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != ground) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// One record card in a 400 px row, painted alone by the record tile delegate.
struct OneTileRow {
    explicit OneTileRow(SelectionState* selection)
        : delegate(
              &view, [this](const QModelIndex&) { return shown; }, selection)
    {
        view.setModel(&model);
    }
    QImage paint(const RecordTile& tile)
    {
        shown = tile;
        QImage image = blank(row.size());
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = row;
        option.state = QStyle::State_Enabled;
        delegate.paint(&painter, option, model.index(0, 0));
        return image;
    }

    const QRect row{0, 0, 400, RecordTileDelegate::kTileHeight + 2 * TilePainter::kGap};
    QListView view;
    QStandardItemModel model{1, 1};
    RecordTile shown;
    RecordTileDelegate delegate;
};

// A figure is right-aligned at its end, whole (no glyph cut at its start), and tells where it
// begins so that the texts can stop before it.
TEST_F(TilePainterTest, AFigureEndsAtItsRightEdgeAndSaysWhereItBegins)
{
    const QString texts[] = {QStringLiteral("₺700,00"), QStringLiteral("₺1.234.567,89"),
                             QStringLiteral("1")};
    const QRectF card(0, 0, 300, 60);
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        QImage image = blank(QSize(300, 60));
        QPainter painter(&image);
        const qreal begins = TilePainter::figure(&painter, card, 250, text, Qt::black);
        painter.end();
        const qreal width =
            QFontMetricsF(AppTheme::current().font(14, 600)).horizontalAdvance(text);
        EXPECT_DOUBLE_EQ(begins, 250 - width);
        const QRect ink = inkBox(image, QColor(Qt::white).rgb());
        ASSERT_FALSE(ink.isNull());
        EXPECT_LE(ink.right(), 251);
        EXPECT_GE(ink.right(), 246);
        EXPECT_GE(ink.left(), int(begins) - 1);
        EXPECT_LE(ink.left(), int(begins) + 3);
        // Centred on the card.
        EXPECT_NEAR(ink.center().y(), card.center().y(), 4);
    }
}

// Given a top, the title starts that far under the card's top and the subtitle follows it;
// without one the two lines are centred together on the card.
TEST_F(TilePainterTest, TextsStartAtTheGivenTopElseTheirBlockIsCentred)
{
    struct Case {
        const char* name;
        std::optional<qreal> top;
    };
    const Case cases[] = {{"centred", std::nullopt}, {"from 12", 12.0}, {"from 50", 50.0}};
    const QRectF card(0, 10, 300, 100);
    const QRgb white = QColor(Qt::white).rgb();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = blank(QSize(300, 120));
        QPainter painter(&image);
        TilePainter::texts(&painter, card, 10, 290, QStringLiteral("Başlık"),
                           QStringLiteral("Alt satır"), 600, c.top);
        painter.end();
        const QRect ink = inkBox(image, white);
        ASSERT_FALSE(ink.isNull());
        const QFontMetrics title(AppTheme::current().font(16, 600));
        const QFontMetrics subtitle(AppTheme::current().font(13));
        const qreal block = title.height() + 2 + subtitle.height();
        const qreal titleTop = c.top ? card.top() + *c.top : card.center().y() - block / 2.0;
        // The ink lies within the two lines' boxes, from the title's line on.
        EXPECT_GE(ink.top(), titleTop);
        EXPECT_LE(ink.top(), titleTop + title.height() / 2.0);
        EXPECT_LE(ink.bottom(), titleTop + block);
        EXPECT_GT(ink.bottom(), titleTop + title.height());
    }
}

// While selecting, the large box is the indicator filling the badge's middle, larger than the
// plain check box; outside selection both draw the same tinted badge.
TEST_F(TilePainterTest, ALargeBoxFillsTheBadgesMiddleOnlyWhileSelecting)
{
    const QRectF lead(10, 10, 40, 40);
    const QRgb white = QColor(Qt::white).rgb();
    const auto drawn = [&](bool selecting, bool largeBox) {
        QImage image = blank(QSize(60, 60));
        QPainter painter(&image);
        TilePainter::lead(&painter, lead, QStringLiteral("inventory_2"), QColor(0x79, 0x55, 0x48),
                          selecting, true, largeBox);
        return image;
    };
    const QRect large = inkBox(drawn(true, true), white);
    const QRect plain = inkBox(drawn(true, false), white);
    ASSERT_FALSE(large.isNull());
    ASSERT_FALSE(plain.isNull());
    EXPECT_GT(large.width(), plain.width());
    EXPECT_GE(large.width(), 18);
    EXPECT_LE(large.width(), 21);
    EXPECT_NEAR(large.center().x(), lead.center().x(), 1.5);
    EXPECT_EQ(drawn(false, true), drawn(false, false));
}

// The ink of `image` inside `part` only.
QRect inkBoxIn(const QImage& image, const QRect& part, QRgb ground)
{
    return inkBox(image.copy(part), ground).translated(part.topLeft());
}

// A record card's mark size and gap, its text top and its selection box are the tile's own;
// left out, the card keeps the shared look.
TEST_F(TilePainterTest, ARecordTileMayGiveItsMarkSizeTextTopAndLargeBox)
{
    SelectionState selection;
    OneTileRow bench(&selection);
    const QRect row = bench.row;
    const auto paint = [&bench](const RecordTile& tile) { return bench.paint(tile); };
    // Only the ground: what a part adds is told from it.
    const QRgb ground = paint(RecordTile{}).pixel(200, 10);
    // Parts of the card's inside, clear of its rounded corners.
    const int inside = row.height() - 2 * TilePainter::kGap;
    const QRect lead(12, TilePainter::kGap, 50, inside);
    const QRect end(300, TilePainter::kGap, 88, inside);
    const QRect texts(68, TilePainter::kGap, 200, inside);

    RecordTile marked{.mark = QStringLiteral("warning"), .markColor = Qt::red};
    const QRect wide = inkBoxIn(paint(marked), end, ground);
    marked.markSize = 22;
    const QRect narrow = inkBoxIn(paint(marked), end, ground);
    ASSERT_FALSE(wide.isNull());
    ASSERT_FALSE(narrow.isNull());
    EXPECT_GT(wide.width(), narrow.width());
    EXPECT_LE(narrow.width(), 22);
    // Both end at the card's padding.
    EXPECT_NEAR(wide.right(), narrow.right(), 2);

    const RecordTile centred{.title = QStringLiteral("Çimento"),
                             .subtitle = QStringLiteral("5 torba")};
    RecordTile fromTop = centred;
    // Well above where the centred lines start.
    fromTop.textTop = 2;
    const QRect centredInk = inkBoxIn(paint(centred), texts, ground);
    const QRect topInk = inkBoxIn(paint(fromTop), texts, ground);
    const int cardTop = TilePainter::kGap;
    EXPECT_GE(topInk.top(), cardTop + 2);
    EXPECT_LT(topInk.top(), cardTop + 2 + 8);
    EXPECT_GT(centredInk.top(), topInk.top() + 5);

    selection.setActive(true);
    RecordTile box{.icon = QStringLiteral("inventory_2"), .color = Qt::darkYellow};
    const QRect plain = inkBoxIn(paint(box), lead, ground);
    box.largeBox = true;
    const QRect large = inkBoxIn(paint(box), lead, ground);
    EXPECT_GT(large.width(), plain.width());
    EXPECT_GE(large.width(), 18);
    selection.setActive(false);
    EXPECT_EQ(paint(box), paint(RecordTile{.icon = box.icon, .color = box.color}));
}

// A badge's box fits its label with room around it: a tag's corners are slightly rounded, a
// pill's ends are half circles, so its corner is left clear; both are centred on the card.
TEST_F(TilePainterTest, ABadgeOrAPillFitsItsLabelAndRoundsItsCorners)
{
    struct Case {
        const char* name;
        bool pill;
        int widthRoom;
        int heightRoom;
        bool cornerFilled;
    };
    const Case cases[] = {{"tag", false, 16, 6, true}, {"pill", true, 20, 8, false}};
    const QString label = QStringLiteral("Beklemede");
    const QFont font = AppTheme::current().font(11, 700);
    const QFontMetrics metrics(font);
    const QColor color(0x15, 0x65, 0xC0);
    const QRectF card(0, 0, 300, 80);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(300, 80, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        const QRectF badge =
            TilePainter::badge(&painter, card, 280, label, color, font, 0.5, c.pill);
        painter.end();
        EXPECT_EQ(badge.right(), 280);
        EXPECT_EQ(badge.width(), metrics.horizontalAdvance(label) + c.widthRoom);
        EXPECT_EQ(badge.height(), metrics.height() + c.heightRoom);
        EXPECT_EQ(badge.center().y(), card.center().y());
        const QPoint corner(int(badge.left()) + 3, int(badge.top()) + 1);
        EXPECT_EQ(qAlpha(image.pixel(corner)) > 0, c.cornerFilled);
        // Beside the label, inside the box: the tint.
        EXPECT_GT(qAlpha(image.pixel(int(badge.left()) + 4, int(badge.center().y()))), 100);
    }
}

// The card's ground lies the gap inside the row's top and bottom, lighter under the mouse.
TEST_F(TilePainterTest, TheGroundLiesItsGapInsideTheRow)
{
    const auto& scheme = AppTheme::current().scheme;
    struct Case {
        const char* name;
        std::optional<qreal> gap;
        int expectedGap;
        bool hovered;
    };
    const Case cases[] = {{"usual gap", std::nullopt, TilePainter::kGap, false},
                          {"narrow gap", 3, 3, false},
                          {"under the mouse", 3, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(200, 60, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 200, 60);
        option.state = c.hovered ? QStyle::State_MouseOver : QStyle::State_None;
        QPainter painter(&image);
        const QRectF card = c.gap ? TilePainter::ground(&painter, option, *c.gap)
                                  : TilePainter::ground(&painter, option);
        painter.end();
        EXPECT_EQ(card, QRectF(0, c.expectedGap, 200, 60 - 2 * c.expectedGap));
        EXPECT_EQ(qAlpha(image.pixel(100, c.expectedGap - 1)), 0);
        EXPECT_EQ(qAlpha(image.pixel(100, 60 - c.expectedGap)), 0);
        EXPECT_EQ(QColor::fromRgba(image.pixel(100, 30)).rgb(),
                  (c.hovered ? scheme.surfaceContainerHigh : scheme.surfaceContainerLow).rgb());
    }
}

// The theme's card fills its rectangle but for the shaped corners, edged by the border, and
// leaves the painter antialiasing for what the delegate draws over it.
TEST_F(TilePainterTest, ACardGroundIsTheThemesCardInsideItsRectangle)
{
    const AppThemeData& theme = AppTheme::current();
    const QColor page(0x12, 0x34, 0x56);
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(page);
    QPainter painter(&image);
    TilePainter::cardGround(&painter, QRectF(20, 10, 160, 80));
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
    painter.end();

    EXPECT_EQ(QColor(image.pixel(100, 50)).rgb(), theme.cardBackground.rgb());
    const QPoint untouched[] = {{10, 50}, {190, 50}, {100, 5}, {100, 95}, {20, 10}, {179, 10}};
    for (const QPoint& point : untouched) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(point.x()).arg(point.y()).toStdString());
        EXPECT_EQ(QColor(image.pixel(point)).rgb(), page.rgb());
    }
    const QColor edge(image.pixel(100, 10));
    EXPECT_NE(edge.rgb(), page.rgb());
    EXPECT_NE(edge.rgb(), theme.cardBackground.rgb());
}

// A whole figure is the one TilePainter::figure draws at the card's end, in its own size
// whatever the tile's, and the title stops short of where it begins.
TEST_F(TilePainterTest, ARecordTilesWholeFigureIsTheTilePaintersFigure)
{
    OneTileRow bench(nullptr);
    const QRect row = bench.row;
    const auto paint = [&bench](const RecordTile& tile) { return bench.paint(tile); };
    const QRectF card = QRectF(row).adjusted(0, TilePainter::kGap, 0, -TilePainter::kGap);
    const qreal right = card.right() - TilePainter::kPadding;
    for (const QString& figure : {QStringLiteral("₺1.234,56"), QStringLiteral("12 adet")}) {
        SCOPED_TRACE(figure.toStdString());
        QImage expected = paint(RecordTile{});
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        TilePainter::figure(&painter, card, right, figure, AppTheme::current().scheme.onSurface);
        painter.end();
        RecordTile whole{.trailing = figure, .wholeFigure = true};
        EXPECT_EQ(paint(whole), expected);
        whole.trailingSize = 20;
        EXPECT_EQ(paint(whole), expected);
    }

    const QString figure = QStringLiteral("₺9");
    const qreal begins =
        right - QFontMetricsF(AppTheme::current().font(14, 600)).horizontalAdvance(figure);
    const RecordTile titled{.title = QString(80, u'M'), .trailing = figure, .wholeFigure = true};
    const QImage image = paint(titled);
    const QRgb ground = paint(RecordTile{}).pixel(200, 10);
    const int inside = row.height() - 2 * TilePainter::kGap;
    EXPECT_FALSE(inkBoxIn(image, QRect(200, TilePainter::kGap, 50, inside), ground).isNull());
    EXPECT_TRUE(
        inkBoxIn(image, QRect(int(begins) - 10, TilePainter::kGap, 8, inside), ground).isNull());
}

}  // namespace
