#include <QColor>
#include <QFont>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "theme/app_theme.h"
#include "widgets/text_colour.h"

namespace {

class TextColourTest : public UiTestEnvironment {};

// Whether any pixel of the label's picture is exactly `colour`: the middle of a thick glyph is
// drawn without blending.
bool showsInk(QLabel& label, const QColor& colour)
{
    const QImage image = label.grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (QColor(image.pixel(x, y)).rgb() == colour.rgb()) {
                return true;
            }
        }
    }
    return false;
}

// The text takes the colour given, a later colour replaces an earlier one, and the label keeps
// its font and so its size unless a pixel size is given, which the text takes then.
TEST_F(TextColourTest, TheTextTakesTheColourAndKeepsItsFontUnlessGivenASize)
{
    struct Case {
        const char* name;
        QColor first;
        QColor second;
        int pixelSize;
    };
    const Case cases[] = {
        {"red over nothing", QColor(), QColor(0xC6, 0x28, 0x28), 0},
        {"green after red", QColor(0xC6, 0x28, 0x28), QColor(0x2E, 0x7D, 0x32), 0},
        {"secondary ink", QColor(0x15, 0x65, 0xC0), AppTheme::current().scheme.onSurfaceVariant, 0},
        {"small caption", QColor(), AppTheme::current().scheme.onSurfaceVariant, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLabel label(QStringLiteral("███ Beton"));
        const QFont font = AppTheme::current().font(28, 900);
        label.setFont(font);
        const QSize before = label.sizeHint();
        if (c.first.isValid()) {
            setTextColour(&label, c.first);
        }
        setTextColour(&label, c.second, c.pixelSize);
        label.ensurePolished();
        label.resize(label.sizeHint());
        EXPECT_TRUE(showsInk(label, c.second));
        if (c.first.isValid()) {
            EXPECT_FALSE(showsInk(label, c.first));
        }
        if (c.pixelSize > 0) {
            EXPECT_EQ(label.font().pixelSize(), c.pixelSize);
            EXPECT_LT(label.sizeHint().height(), before.height());
        } else {
            EXPECT_EQ(label.font().pixelSize(), font.pixelSize());
            EXPECT_EQ(label.sizeHint(), before);
        }
    }
}

}  // namespace
