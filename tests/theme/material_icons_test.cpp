/*
 * Checks that MaterialIcons::pixmap gives each combination of name, colour and size its own
 * picture, and hands back the kept one when asked again. Icons drawn one after another are
 * compared with the same icons drawn from an emptied QPixmapCache.
 */
#include <QImage>
#include <QPixmap>
#include <QPixmapCache>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "theme/material_icons.h"

namespace {

class MaterialIconsTest : public UiTestEnvironment {};

struct IconCase {
    const char* name;
    QColor colour;
    int size;
};

// Each differs from another in one of name, colour (alpha too) or size.
const IconCase kIcons[] = {
    {"lock", QColor(200, 0, 0), 24},      {"lock", QColor(0, 0, 200), 24},
    {"lock", QColor(0, 0, 200, 128), 24}, {"lock", QColor(0, 0, 200), 18},
    {"backup", QColor(0, 0, 200), 24},
};

}  // namespace

TEST_F(MaterialIconsTest, EachNameColourAndSizeComesBackAsDrawnAlone)
{
    ASSERT_TRUE(MaterialIcons::available());
    QList<QImage> drawnInTurn;
    for (const IconCase& icon : kIcons) {
        drawnInTurn.append(
            MaterialIcons::pixmap(QString::fromLatin1(icon.name), icon.colour, icon.size)
                .toImage());
    }
    // Each pair must differ first: if two icons looked alike, a mix-up between them would pass the
    // comparison below unseen.
    for (qsizetype i = 0; i < drawnInTurn.size(); ++i) {
        for (qsizetype j = i + 1; j < drawnInTurn.size(); ++j) {
            EXPECT_NE(drawnInTurn[i], drawnInTurn[j]) << i << " and " << j << " look the same";
        }
    }
    for (qsizetype i = 0; i < drawnInTurn.size(); ++i) {
        const IconCase& icon = kIcons[i];
        // Emptying the cache before every icon keeps an earlier entry from being returned as the
        // reference.
        QPixmapCache::clear();
        const QImage alone =
            MaterialIcons::pixmap(QString::fromLatin1(icon.name), icon.colour, icon.size).toImage();
        EXPECT_EQ(alone.size(), QSize(icon.size, icon.size)) << icon.name;
        EXPECT_EQ(drawnInTurn[i], alone)
            << icon.name << ' ' << icon.colour.name(QColor::HexArgb).toStdString();
    }
}

TEST_F(MaterialIconsTest, TheSameIconAskedAgainIsNotDrawnAgain)
{
    const QPixmap first = MaterialIcons::pixmap(QStringLiteral("lock"), Qt::red, 24);
    const QPixmap again = MaterialIcons::pixmap(QStringLiteral("lock"), Qt::red, 24);
    // Equal cache keys mean both pixmaps share one content; a second drawing would have its own
    // key even with identical pixels.
    EXPECT_EQ(first.cacheKey(), again.cacheKey());
}
