/*
 * Checks the theme both as data and as pixels. The first test reads the colours, borders and style
 * sheet of the light and dark AppThemeData; the others render widgets or painters offscreen and
 * sample single points. Tests that cover both themes apply each one to the application before
 * building their widgets, then compare the samples with colours from that same theme data. The
 * sample screen is also saved as a picture for each theme.
 */
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "support/build_paths.h"
#include "support/ui_test_environment.h"
#include "theme/app_theme.h"
#include "theme/cut_corner_card.h"
#include "theme/orvo_mark.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/empty_state.h"
#include "widgets/module_subtitle_bar.h"

namespace {

class ThemeTest : public UiTestEnvironment {};

// Compares channel by channel and ignores alpha. With the default tolerance, a red of 246 matches
// 252 but not 253; one channel out of range is enough to fail.
bool near(QRgb a, QRgb b, int tolerance = 6)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

}  // namespace

TEST_F(ThemeTest, LightAndDarkThemesFollowTheirRules)
{
    const AppThemeData light = AppTheme::light();
    const AppThemeData dark = AppTheme::dark();
    EXPECT_EQ(light.pageBackground, QColor(0xFFF6F4EF));
    EXPECT_EQ(dark.pageBackground, dark.scheme.surface);
    EXPECT_EQ(light.cardBackground, QColor(Qt::white));
    EXPECT_EQ(dark.cardBackground, dark.scheme.surfaceContainerLow);
    // Alpha is stored in whole steps, so 0.7 need not come back exactly; the margin of 0.01
    // absorbs that.
    EXPECT_NEAR(light.edge.alphaF(), 0.7, 0.01);
    EXPECT_NEAR(dark.edge.alphaF(), 0.4, 0.01);
    // rgb() leaves the alpha out, so this compares the base colour although the edge itself is
    // translucent.
    EXPECT_EQ(light.edge.rgb(), light.scheme.outlineVariant.rgb());
    EXPECT_NEAR(light.fieldFill.alphaF(), 0.5, 0.01);
    EXPECT_NEAR(dark.fieldFill.alphaF(), 0.35, 0.01);
    EXPECT_EQ(light.cardBorder.radius(), 18.0);
    EXPECT_EQ(light.cardBorder.cut(), 14.0);
    EXPECT_EQ(light.cardBorder.side().width, 1.0);
    EXPECT_EQ(light.dialogBorder.side().style, BorderSide::Style::None);
    EXPECT_EQ(light.fabBorder.cut(), 10.0);
    EXPECT_EQ(light.palette.color(QPalette::Window), light.pageBackground);
    EXPECT_EQ(light.fontFamily, QStringLiteral("Poppins"));
    EXPECT_EQ(light.appBarTitle().weight(), QFont::Bold);
    EXPECT_TRUE(light.styleSheet.contains(QStringLiteral("border-radius: 14px")));
    EXPECT_TRUE(light.styleSheet.contains(
        QStringLiteral("QPushButton[variant=\"chip\"] { border: none; border-radius: 20px;")));
}

TEST_F(ThemeTest, CardShowsItsNotchesAndCutOffscreen)
{
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    // Magenta is far from the card's white, so a sample showing it lies outside the card's shape,
    // where the parent comes through. The test applies no theme itself and expects the white card
    // ground of the light one.
    palette.setColor(QPalette::Window, QColor(255, 0, 255));
    parent.setPalette(palette);
    parent.resize(240, 140);
    auto* card = new CutCornerCard(&parent);
    card->setGeometry(20, 20, 200, 100);
    parent.show();
    const QImage image = parent.grab().toImage();
    const QRgb magenta = qRgb(255, 0, 255);
    const QRgb white = qRgb(255, 255, 255);
    struct Probe {
        const char* where;
        QPoint point;  // in card coordinates
        QRgb expected;
    };
    const Probe probes[] = {
        {"middle", {100, 50}, white},
        {"bottom-left cut", {2, 97}, magenta},
        {"bottom-right notch", {196, 96}, magenta},
        {"top-right notch", {196, 3}, magenta},
        {"top-left notch", {3, 3}, magenta},
        {"left edge above the cut", {4, 70}, white},
        {"top edge between notches", {100, 4}, white},
    };
    for (const Probe& p : probes) {
        // Probes are in card coordinates, and the card sits at (20,20), so the bottom-left probe
        // (2,97) reads image pixel (22,117). This holds at a device pixel ratio of 1.
        EXPECT_TRUE(near(image.pixel(p.point + QPoint(20, 20)), p.expected))
            << p.where << " got " << std::hex << image.pixel(p.point + QPoint(20, 20));
    }
}

TEST_F(ThemeTest, BrandMarkScalesByTheWidthAlone)
{
    // The image is twice as high as the 24-pixel box passed to paint, so that ink running past the
    // box can be seen at all.
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    OrvoMarkPainter(Qt::black).paint(painter, QSizeF(48, 24));
    painter.end();
    // The high threshold counts only nearly opaque pixels, so a faint antialiased edge is not
    // taken for ink.
    const auto inked = [&](int x, int y) { return qAlpha(image.pixel(x, y)) > 200; };
    EXPECT_TRUE(inked(10, 10));  // the bar, 6 to 15 high at scale 2
    EXPECT_TRUE(inked(40, 10));
    EXPECT_TRUE(inked(24, 38));   // the stem runs past the 24-pixel box height
    EXPECT_FALSE(inked(10, 30));  // beside the stem
    EXPECT_FALSE(inked(24, 2));   // above the bar
    EXPECT_FALSE(OrvoMarkPainter(Qt::white).shouldRepaint(OrvoMarkPainter(Qt::white)));
    EXPECT_TRUE(OrvoMarkPainter(Qt::white).shouldRepaint(OrvoMarkPainter(Qt::black)));
}

TEST_F(ThemeTest, AChoiceButtonShowsItIsSelectedInBothThemes)
{
    for (bool dark : {false, true}) {
        const AppThemeData theme = dark ? AppTheme::dark() : AppTheme::light();
        AppTheme::apply(*qApp, theme);
        // The plain choice (Gelir/Gider) and the chip choice (Nakit/Veresiye).
        for (const QString& variant : {QString(), QStringLiteral("chip")}) {
            QWidget page;
            auto* row = new QHBoxLayout(&page);
            auto* chosen = new QPushButton(QStringLiteral("Gelir"), &page);
            // Both buttons carry the same text, so the checked state is the only difference
            // between them, and their sizes must match: choosing one must not shift the row.
            auto* other = new QPushButton(QStringLiteral("Gelir"), &page);
            for (QPushButton* button : {chosen, other}) {
                button->setCheckable(true);
                if (!variant.isEmpty()) {
                    // The property has to be set before the button is shown. Qt evaluates style
                    // sheet selectors such as [variant="chip"] when it polishes the widget, and a
                    // later change would not restyle it by itself.
                    button->setProperty("variant", variant);
                }
                row->addWidget(button);
            }
            chosen->setChecked(true);
            page.resize(320, 80);
            page.show();
            // Lets the pending layout and paint events run, so that the sizes and pictures below
            // are final.
            QCoreApplication::processEvents();
            EXPECT_EQ(chosen->size(), other->size()) << dark << variant.toStdString();
            const QImage on = chosen->grab().toImage();
            const QImage off = other->grab().toImage();
            // The fill inside the border differs, not only a pixel of an outline.
            const QPoint inside(8, on.height() / 2);
            // Two checks work together: the fill must differ from the unselected button by more
            // than 12 in at least one channel, and must lie within 12 of the theme's
            // secondaryContainer. The first alone would accept any other colour.
            EXPECT_FALSE(near(on.pixel(inside), off.pixel(inside), 12))
                << dark << variant.toStdString();
            EXPECT_TRUE(near(on.pixel(inside), theme.scheme.secondaryContainer.rgb(), 12))
                << dark << variant.toStdString();
        }
    }
}

TEST_F(ThemeTest, TheDatePickerDrawsItsDaysOnTheCardGroundInBothThemes)
{
    for (bool dark : {false, true}) {
        const AppThemeData theme = dark ? AppTheme::dark() : AppTheme::light();
        AppTheme::apply(*qApp, theme);
        const QDate chosen(2024, 5, 17);
        DatePickerDialog picker(chosen, chosen.addYears(-1), chosen.addYears(1));
        picker.show();
        QCoreApplication::processEvents();
        // The calendar keeps its day grid in an inner table view that it does not expose, so the
        // view is searched for by type.
        auto* days = picker.calendar()->findChild<QTableView*>();
        ASSERT_NE(days, nullptr);
        const QImage shot = picker.grab().toImage();
        // The corner of a day's cell, clear of its number and of the chosen day; row 0 is the
        // weekday names.
        for (const QModelIndex& cell : {days->model()->index(1, 0), days->model()->index(5, 3)}) {
            // visualRect answers in viewport coordinates, while the picture was taken of the whole
            // dialog, so the point is mapped up to the picker. The two-pixel step keeps it off the
            // cell's outer edge.
            const QPoint corner =
                days->viewport()->mapTo(&picker, days->visualRect(cell).topLeft() + QPoint(2, 2));
            EXPECT_TRUE(near(shot.pixel(corner), theme.cardBackground.rgb()))
                << (dark ? "dark " : "light ") << cell.row() << "," << cell.column() << ": "
                << QColor(shot.pixel(corner)).name().toStdString();
        }
    }
}

TEST_F(ThemeTest, SampleScreenInBothThemes)
{
    for (bool dark : {false, true}) {
        const AppThemeData theme = dark ? AppTheme::dark() : AppTheme::light();
        AppTheme::apply(*qApp, theme);
        QWidget page;
        page.setAutoFillBackground(true);
        page.resize(520, 640);
        auto* layout = new QVBoxLayout(&page);
        auto* title = new QLabel(QStringLiteral("Projeler"), &page);
        // Application-wide styling does not give this label the title font; it is taken from the
        // theme data by hand, as for the card title below.
        title->setFont(theme.appBarTitle());
        layout->addWidget(title);
        layout->addWidget(moduleSubtitleBar(QStringLiteral("İş ve saha kayıtlarını yönet"), &page));
        auto* card = new CutCornerCard(&page);
        auto* cardLayout = new QVBoxLayout(card);
        auto* cardTitle = new QLabel(QStringLiteral("Kule Şantiyesi"), card);
        cardTitle->setFont(theme.titleMedium());
        cardLayout->addWidget(cardTitle);
        cardLayout->addWidget(new QLabel(QStringLiteral("Bütçe ₺1.250.000,00 · Aktif"), card));
        auto* field = new QLineEdit(card);
        field->setPlaceholderText(QStringLiteral("Ara"));
        cardLayout->addWidget(field);
        auto* buttons = new QHBoxLayout;
        auto* filled = new QPushButton(QStringLiteral("Kaydet"), card);
        filled->setProperty("variant", QStringLiteral("filled"));
        buttons->addWidget(filled);
        buttons->addWidget(new QPushButton(QStringLiteral("Vazgeç"), card));
        cardLayout->addLayout(buttons);
        card->setMinimumHeight(190);
        layout->addWidget(card);
        auto* mark = new OrvoMark(22, theme.scheme.primary, &page);
        layout->addWidget(mark);
        // The stretch of 1 gives the spare height to this widget, since the other rows have none.
        layout->addWidget(new EmptyState(QStringLiteral("inbox"), QStringLiteral("Henüz kayıt yok"),
                                         QStringLiteral("İlk kaydı eklemek için + düğmesine bas."),
                                         nullptr, &page),
                          1);
        page.show();
        const QImage shot = page.grab().toImage();
        // QImage::save does not create folders, so the folder must exist first. Neither result is
        // checked: a picture that cannot be written does not fail the test.
        QDir().mkpath(BuildPaths::binaryDir() + QStringLiteral("/screenshots"));
        shot.save(BuildPaths::binaryDir() +
                  QStringLiteral("/screenshots/sample_%1.png")
                      .arg(dark ? QStringLiteral("dark") : QStringLiteral("light")));
        // Two pixels in from the corner lies in the layout's margin, where only the page
        // background is drawn.
        EXPECT_TRUE(near(shot.pixel(2, 2), theme.pageBackground.rgb()))
            << (dark ? "dark" : "light");
        const QPoint cardMiddle = card->geometry().center() + QPoint(0, 70);
        // Sixty pixels from the left is well past the cut corner, and six above the bottom stays
        // clear of the border line.
        EXPECT_TRUE(near(shot.pixel(card->geometry().left() + 60, card->geometry().bottom() - 6),
                         theme.cardBackground.rgb()))
            << (dark ? "dark" : "light");
        Q_UNUSED(cardMiddle);
    }
}
