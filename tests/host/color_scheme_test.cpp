#include <QPalette>

#include <gtest/gtest.h>

#include "color_scheme.h"

TEST(ColorScheme, PortalDecidesElseThePalette)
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
    const std::vector<Case> cases = {
        {"portal prefers dark over a light palette", 1u, light, Scheme::Dark},
        {"portal prefers light over a dark palette", 2u, dark, Scheme::Light},
        {"portal without preference, dark palette", 0u, dark, Scheme::Dark},
        {"no portal, light palette", std::nullopt, light, Scheme::Light},
        {"no portal, dark palette", std::nullopt, dark, Scheme::Dark},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorScheme::decide(c.portal, c.palette), c.expected) << c.label;
    }
    EXPECT_EQ(ColorScheme::name(Scheme::Dark), QStringLiteral("dark"));
    EXPECT_EQ(ColorScheme::name(Scheme::Light), QStringLiteral("light"));
}

TEST(ColorScheme, ALateAnswerOfThePortalKeepsWhatTheDesktopSaidWithoutIt)
{
    using ColorScheme::Scheme;
    struct Case {
        const char* label;
        std::optional<uint> portal;
        Scheme withoutPortal;
        Scheme expected;
    };
    const std::vector<Case> cases = {
        {"portal prefers dark", 1u, Scheme::Light, Scheme::Dark},
        {"portal prefers light", 2u, Scheme::Dark, Scheme::Light},
        {"portal without preference", 0u, Scheme::Dark, Scheme::Dark},
        {"portal value unknown", 7u, Scheme::Light, Scheme::Light},
        {"no portal", std::nullopt, Scheme::Dark, Scheme::Dark},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorScheme::fromPortal(c.portal, c.withoutPortal), c.expected) << c.label;
    }
}
