// The red ground under a card being swiped away, painted on a white picture and read back.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "theme/app_theme.h"
#include "widgets/swipe_ground.h"

namespace {

class SwipeGroundTest : public UiTestEnvironment {};

// The ground fills the card in the error colour up to its rounded corners and nothing beyond
// it; the delete icon shows in the colour on the error ground inside its own box.
TEST_F(SwipeGroundTest, TheGroundFillsTheRoundedCardAndShowsTheIconInItsBox)
{
    const auto& scheme = AppTheme::current().scheme;
    const QRectF card(10, 10, 180, 80);
    const QRect icon(150, 39, 22, 22);
    struct Case {
        const char* name;
        qreal radius;
        // Whether the pixel two in from the card's top left corner is painted.
        bool cornerPainted;
    };
    const Case cases[] = {{"tight corners", 4, true}, {"wide corners", 20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(200, 100, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            paintSwipeGround(&painter, card, icon, c.radius);
        }
        EXPECT_EQ(image.pixel(12, 12) != qRgb(255, 255, 255), c.cornerPainted);
        EXPECT_EQ(image.pixel(40, 50), scheme.error.rgb());
        EXPECT_EQ(image.pixel(5, 50), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(195, 50), qRgb(255, 255, 255));
        int iconInk = 0;
        int inkOutsideIcon = 0;
        for (int x = 20; x < 190; ++x) {
            for (int y = 30; y < 70; ++y) {
                if (image.pixel(x, y) == scheme.onError.rgb()) {
                    (icon.contains(x, y) ? iconInk : inkOutsideIcon) += 1;
                }
            }
        }
        EXPECT_GT(iconInk, 0);
        EXPECT_EQ(inkOutsideIcon, 0);
    }
}

}  // namespace
