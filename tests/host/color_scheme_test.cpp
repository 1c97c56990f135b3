/*
 * Checks how the color scheme is settled from an optional portal number and a palette. One table
 * drives two routes that have to agree: a single decision from both inputs, and a first decision
 * from the palette alone that the portal's number may overrule later.
 */
#include <QPalette>

#include <gtest/gtest.h>

#include "color_scheme.h"

TEST(HostColorScheme, PortalDecidesElseThePalette)
{
    QPalette light;
    light.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
    light.setColor(QPalette::WindowText, Qt::black);
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));

    using ColorScheme::Scheme;
    struct Case {
        const char* label;
        std::optional<uint> portal;
        QPalette palette;
        Scheme expected;
    };
    // 1 and 2 win even against the palette; 0, 7 and an empty optional leave the choice to the
    // palette.
    const std::vector<Case> cases = {
        {"portal prefers dark over a light palette", 1u, light, Scheme::Dark},
        {"portal prefers light over a dark palette", 2u, dark, Scheme::Light},
        {"portal without preference, dark palette", 0u, dark, Scheme::Dark},
        {"no portal, light palette", std::nullopt, light, Scheme::Light},
        {"no portal, dark palette", std::nullopt, dark, Scheme::Dark},
        {"portal value unknown, light palette", 7u, light, Scheme::Light},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorScheme::decide(c.portal, c.palette), c.expected) << c.label;
        // The window asks the portal on its own thread and takes the answer when it comes.
        const Scheme withoutPortal = ColorScheme::decide(std::nullopt, c.palette);
        // For portal 1 over the light palette the fallback is Light and has to be overruled; for 7
        // it has to come back unchanged.
        EXPECT_EQ(ColorScheme::fromPortal(c.portal, withoutPortal), c.expected)
            << c.label << ", answer taken late";
    }
    EXPECT_EQ(ColorScheme::name(Scheme::Dark), QStringLiteral("dark"));
    EXPECT_EQ(ColorScheme::name(Scheme::Light), QStringLiteral("light"));
}
