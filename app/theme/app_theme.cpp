/*
 * Turns one seed colour into a complete light or dark look for a Qt application. build() fills an
 * AppThemeData from top to bottom: the colour scheme, the surface and edge colours taken from it,
 * borders and font family, and last a QPalette and a style sheet that carry the same colours to
 * the widgets. apply() stores a copy and sets it on the application; current() hands out that
 * stored copy, or a light theme when nothing was applied yet. A QApplication must exist before a
 * theme is built, because building loads fonts.
 */
#include "theme/app_theme.h"

#include <QApplication>
#include <QFontDatabase>

#include <memory>

#include "theme/plain_text_style.h"
#include "widgets/choice_wheel.h"

// Resources of a static library are registered by hand.
static void initFontResources()
{
    // The macro declares an external function, so it cannot be used inside a namespace; this
    // wrapper has to stay outside the unnamed one below.
    Q_INIT_RESOURCE(fonts);
}

namespace {

// Writes a colour the way a style sheet reads it: "#rrggbb" when opaque, otherwise with the alpha
// byte in front. An alpha of 0.4 is 102 of 255, which gives "#66rrggbb".
QString css(const QColor& color)
{
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

// The one slot that apply() and current() share, null until either of them fills it. Being local
// to a function, it is created on first use. Nothing locks it, so it belongs to the GUI thread
// like the widgets.
std::unique_ptr<AppThemeData>& currentTheme()
{
    static std::unique_ptr<AppThemeData> theme;
    return theme;
}

// Reads the page and card backgrounds as well as the scheme, so both must be set in t beforehand.
QPalette buildPalette(const AppThemeData& t)
{
    const ColorScheme& s = t.scheme;
    QPalette p;
    p.setColor(QPalette::Window, t.pageBackground);
    p.setColor(QPalette::WindowText, s.onSurface);
    p.setColor(QPalette::Base, t.cardBackground);
    p.setColor(QPalette::AlternateBase, s.surfaceContainerLow);
    p.setColor(QPalette::Text, s.onSurface);
    p.setColor(QPalette::Button, s.surfaceContainerLow);
    p.setColor(QPalette::ButtonText, s.onSurface);
    p.setColor(QPalette::Highlight, s.primary);
    p.setColor(QPalette::HighlightedText, s.onPrimary);
    p.setColor(QPalette::PlaceholderText, s.onSurfaceVariant);
    p.setColor(QPalette::ToolTipBase, s.inverseSurface);
    p.setColor(QPalette::ToolTipText, s.onInverseSurface);
    p.setColor(QPalette::Link, s.primary);
    p.setColor(QPalette::BrightText, s.error);
    p.setColor(QPalette::Light, s.surfaceContainerLowest);
    p.setColor(QPalette::Midlight, s.surfaceContainerHigh);
    p.setColor(QPalette::Mid, s.outlineVariant);
    p.setColor(QPalette::Dark, s.outline);
    p.setColor(QPalette::Shadow, s.shadow);
    const QColor disabledText = withAlpha(s.onSurface, 0.38);
    // setColor() without a group writes all groups, the disabled one included, so these overrides
    // have to follow the plain calls above.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, disabledText);
    }
    return p;
}

// The button rules hold twelve places filled by two arg() calls: each call takes the lowest
// numbers left, so the first fills %1 to %9 and the second %10 to %12. Keep that order when adding
// a colour. A checked button gets a thicker border and less padding so that its size stays the
// same: 1 + 8 equals 2 + 7 pixels, and for a borderless chip 6 equals 2 + 4.
QString buildStyleSheet(const AppThemeData& t)
{
    const ColorScheme& s = t.scheme;
    const QString disabledFill = css(withAlpha(s.onSurface, 0.12));
    const QString disabledText = css(withAlpha(s.onSurface, 0.38));
    const QString hover = css(withAlpha(s.onSurface, 0.08));
    QString sheet;
    sheet += QStringLiteral(
                 "QMainWindow, QDialog, QStackedWidget { background: %1; }\n"
                 "QToolTip { background: %2; color: %3; border: none; padding: 6px 8px; }\n")
                 .arg(css(t.pageBackground), css(s.inverseSurface), css(s.onInverseSurface));
    // Buttons: outlined by default, filled, danger, text and chip variants by property.
    sheet += QStringLiteral(
                 "QPushButton { border: 1px solid %1; border-radius: 14px; padding: 8px 18px;"
                 " font-weight: 600; color: %2; background: transparent; min-height: 22px; }\n"
                 "QPushButton:hover { background: %3; }\n"
                 "QPushButton:disabled { color: %4; border-color: %5; }\n"
                 // A choice (Gelir/Gider, Nakit/Veresiye) shows which one is selected.
                 "QPushButton:checked { background: %11; color: %12; border: 2px solid %2;"
                 " padding: 7px 17px; }\n"
                 "QPushButton[variant=\"filled\"] { background: %2; color: %6; border: none;"
                 " font-size: 15px; }\n"
                 "QPushButton[variant=\"filled\"]:disabled { background: %5; color: %4; }\n"
                 "QPushButton[variant=\"danger\"] { background: %7; color: %8; border: none; }\n"
                 "QPushButton[variant=\"text\"] { border: none; background: transparent;"
                 " padding: 8px 12px; }\n"
                 "QPushButton[variant=\"text\"]:hover { background: %3; }\n"
                 "QPushButton[variant=\"chip\"] { border: none; border-radius: 20px;"
                 " padding: 6px 14px; font-size: 13px; font-weight: 500; color: %9;"
                 " background: %10; min-height: 20px; }\n"
                 "QPushButton[variant=\"chip\"]:checked { background: %11; color: %12;"
                 " border: 2px solid %2; padding: 4px 12px; }\n")
                 .arg(css(s.outline), css(s.primary), hover, disabledText, disabledFill,
                      css(s.onPrimary), css(s.error), css(s.onError), css(s.onSurface))
                 .arg(css(s.surfaceContainerHigh), css(s.secondaryContainer),
                      css(s.onSecondaryContainer));
    sheet += QStringLiteral(
                 "QToolButton { border: none; border-radius: 20px; padding: 8px; background:"
                 " transparent; }\n"
                 "QToolButton:hover { background: %1; }\n"
                 "QToolButton:checked { background: %2; color: %3; }\n"
                 "QToolButton::menu-indicator { image: none; width: 0; }\n")
                 .arg(hover, css(s.secondaryContainer), css(s.onSecondaryContainer));
    sheet +=
        QStringLiteral(
            "QLineEdit, QTextEdit, QPlainTextEdit, QComboBox, QSpinBox, QDoubleSpinBox,"
            " QDateEdit { background: %1; border: 1px solid %2; border-radius: 14px;"
            " padding: 10px 12px; color: %3; selection-background-color: %4; }\n"
            "QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QComboBox:focus,"
            " QSpinBox:focus, QDoubleSpinBox:focus, QDateEdit:focus { border: 2px solid %4;"
            " }\n"
            "QLineEdit:disabled, QTextEdit:disabled, QComboBox:disabled { border: none;"
            " color: %5; }\n")
            .arg(css(t.fieldFill), css(t.edge), css(s.onSurface), css(s.primary), disabledText);
    // QMenu treats the entry under the mouse or the keyboard as selected, which is why the hover
    // tint is used for that state.
    sheet += QStringLiteral(
                 "QMenu { background: %1; border: 1px solid %2; border-radius: 12px;"
                 " padding: 6px 0; }\n"
                 "QMenu::item { padding: 14px 24px 14px 12px; color: %3; }\n"
                 "QMenu::item:selected { background: %4; }\n"
                 "QMenu::icon { padding-left: 12px; }\n"
                 "QListView, QListWidget, QTreeView, QTableView { background: transparent;"
                 " border: none; }\n"
                 "QListView::item, QListWidget::item { border-radius: 12px; padding: 8px; }\n"
                 "QListView::item:selected, QListWidget::item:selected { background: %5;"
                 " color: %6; }\n")
                 .arg(css(s.surfaceContainer), css(s.outlineVariant), css(s.onSurface), hover,
                      css(s.secondaryContainer), css(s.onSecondaryContainer));
    // A calendar paints its days in its grid's colour alone, and the colour of a clear
    // background is black: the days get a ground of their own.
    sheet += QStringLiteral("QCalendarWidget QTableView { background: %1; }\n")
                 .arg(css(t.cardBackground));
    // 4 and 5 are the values of QFrame::HLine and QFrame::VLine; the separator is drawn by its
    // background, not by a border.
    sheet += QStringLiteral(
                 "QFrame[frameShape=\"4\"], QFrame[frameShape=\"5\"] { color: %1; border: none;"
                 " background: %1; max-height: 1px; }\n"
                 "QCheckBox { spacing: 10px; color: %2; }\n"
                 "QProgressBar { border: none; background: %3; border-radius: 2px; height: 4px;"
                 " text-align: center; }\n"
                 "QProgressBar::chunk { background: %4; border-radius: 2px; }\n")
                 .arg(css(withAlpha(s.outlineVariant, 0.5)), css(s.onSurface),
                      css(s.surfaceContainerHighest), css(s.primary));
    return sheet;
}

}  // namespace

// The size is in pixels and must be above zero, as QFont refuses others. Such a font has no point
// size, which scaled() relies on.
QFont AppThemeData::font(int pixelSize, int weight, double letterSpacing) const
{
    QFont f(fontFamily);
    f.setPixelSize(pixelSize);
    f.setWeight(static_cast<QFont::Weight>(weight));
    if (letterSpacing != 0) {
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    }
    return f;
}

QString AppTheme::loadFonts()
{
    // The lambda runs on the first call alone; later calls return the stored name, even when that
    // is the fallback.
    static const QString family = [] {
        // Must come before the loop, which looks the faces up under ":/fonts".
        initFontResources();
        QString loaded;
        for (const char* face : {"Regular", "Medium", "SemiBold", "Bold"}) {
            const int id = QFontDatabase::addApplicationFont(
                QStringLiteral(":/fonts/Poppins-%1.ttf").arg(QLatin1String(face)));
            // A face that fails to load has the id -1 and no families, so it is skipped. The last
            // face that loads gives the name: without Bold, it is the one of SemiBold.
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty()) {
                loaded = families.first();
            }
        }
        return loaded.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()
                                : loaded;
    }();
    return family;
}

AppThemeData AppTheme::build(bool dark)
{
    AppThemeData t;
    t.scheme = ColorScheme::fromSeed(kSeed, dark);
    const ColorScheme& s = t.scheme;
    // The light look has its own page and card colours, while the dark one takes both from the
    // scheme. This QColor constructor ignores the alpha byte, so the page is opaque.
    t.pageBackground = dark ? s.surface : QColor(0xFFF6F4EF);
    t.cardBackground = dark ? s.surfaceContainerLow : QColor(Qt::white);
    t.navigationBackground = t.cardBackground;
    // Used twice: for the card outline below and for the input field borders in the style sheet.
    t.edge = withAlpha(s.outlineVariant, dark ? 0.4 : 0.7);
    t.fieldFill = withAlpha(s.surfaceContainerHighest, dark ? 0.35 : 0.5);
    t.cardBorder = CutCornerBorder(BorderSide{t.edge, 1.0, BorderSide::Style::Solid}, 18, 14);
    t.dialogBorder = CutCornerBorder(BorderSide::none(), 20, 16);
    t.fabBorder = CutCornerBorder(BorderSide::none(), 16, 10);
    t.fontFamily = loadFonts();
    // The palette and the style sheet copy colours out of t, so they come last; a colour changed
    // after them would not reach the widgets.
    t.palette = buildPalette(t);
    t.styleSheet = buildStyleSheet(t);
    return t;
}

AppThemeData AppTheme::light()
{
    return build(false);
}

AppThemeData AppTheme::dark()
{
    return build(true);
}

void AppTheme::apply(QApplication& application, const AppThemeData& theme)
{
    // Stored before the other steps, so that code calling current() while they run already gets
    // the new theme.
    currentTheme() = std::make_unique<AppThemeData>(theme);
    PlainTextStyle::install(application);
    ChoiceWheel::install(application);
    QApplication::setPalette(theme.palette);
    application.setFont(theme.bodyMedium());
    application.setStyleSheet(theme.styleSheet);
}

// The reference holds until the next apply(), which destroys the object behind it; copy whatever
// must last longer.
const AppThemeData& AppTheme::current()
{
    auto& theme = currentTheme();
    if (!theme) {
        // This fallback is only stored: the application's palette, font and style sheet stay as
        // they are until apply() is called.
        theme = std::make_unique<AppThemeData>(light());
    }
    return *theme;
}

// A QFont is sized either in points or in pixels, and the unit not in use reads as -1, so the
// factor goes to the one in use. With neither above zero the font comes back unchanged.
QFont AppThemeData::scaled(QFont base, double factor)
{
    if (base.pointSizeF() > 0) {
        base.setPointSizeF(base.pointSizeF() * factor);
    } else if (base.pixelSize() > 0) {
        // Pixel sizes are whole numbers: 14 times 1.25 is 17.5 and becomes 18. The lower bound of
        // 1 keeps a tiny factor from rounding to 0, which QFont refuses.
        base.setPixelSize(qMax(1, qRound(base.pixelSize() * factor)));
    }
    return base;
}

// Replaces the alpha instead of multiplying it, so a colour that was already translucent loses its
// former value. The range is 0 to 1, and the caller's colour is untouched because a copy is
// changed.
QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}
