/*
 * Takes one SettingsRow through a table of steps and, after each, compares the style sheets of its
 * two labels with the colours of the light or dark scheme. The steps share the row, its parents
 * and the application's theme, so each starts from the state the one before it left.
 */
#include <functional>

#include <QLabel>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "theme/app_theme.h"
#include "widgets/settings_row.h"

namespace {

class SettingsRowTest : public UiTestEnvironment {
protected:
    void TearDown() override
    {
        // The theme is set on the application, which outlives the test, so a dark one would
        // otherwise still be in force here.
        AppTheme::apply(*qApp, AppTheme::light());
        UiTestEnvironment::TearDown();
    }
};

QString sheetOf(SettingsRow* row, const char* part)
{
    // The part must be the object name of a label inside the row, since findChild gives null for
    // an unknown name.
    return row->findChild<QLabel*>(QString::fromLatin1(part))->styleSheet();
}

}  // namespace

// A row keeps its colours when only its parent changes, and follows every change that counts.
TEST_F(SettingsRowTest, ColoursFollowEnablingAndThemeButNotMoves)
{
    QWidget first;
    QWidget second;
    auto* row = new SettingsRow(QStringLiteral("backup"), QStringLiteral("Yedekle"),
                                QStringLiteral("Tüm arşivi tek dosyada dışa aktar"),
                                SettingsRow::Trailing::Chevron, &first);
    first.show();
    const auto move = [row](QWidget* to) {
        row->setParent(to);
        // setParent hides a widget, so the row has to be shown again after each move.
        row->show();
    };
    const auto theme = [](bool dark) {
        AppTheme::apply(*qApp, dark ? AppTheme::dark() : AppTheme::light());
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool dark;
        bool enabled;
    };
    const Step steps[] = {
        {"made", [] {}, false, true},
        {"disabled", [row] { row->setEnabled(false); }, false, false},
        {"moved while disabled", [&] { move(&second); }, false, false},
        {"enabled again", [row] { row->setEnabled(true); }, false, true},
        {"dark theme", [&] { theme(true); }, true, true},
        {"moved back", [&] { move(&first); }, true, true},
        {"disabled in the dark", [row] { row->setEnabled(false); }, true, false},
        {"light theme", [&] { theme(false); }, false, false},
    };
    for (const Step& step : steps) {
        step.act();
        const ColorScheme scheme = (step.dark ? AppTheme::dark() : AppTheme::light()).scheme;
        // Disabled, both labels share the outline colour: "light theme" comes while the row is
        // still disabled, so it expects the light outline twice.
        const QColor title = step.enabled ? scheme.onSurface : scheme.outline;
        const QColor subtitle = step.enabled ? scheme.onSurfaceVariant : scheme.outline;
        EXPECT_EQ(sheetOf(row, "rowTitle"), QStringLiteral("color: %1;").arg(title.name()))
            << step.what;
        EXPECT_EQ(sheetOf(row, "rowSubtitle"), QStringLiteral("color: %1;").arg(subtitle.name()))
            << step.what;
    }
}
