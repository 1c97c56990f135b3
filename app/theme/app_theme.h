#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

#include "theme/color_scheme.h"
#include "theme/cut_corner_border.h"

class QApplication;

// One complete look: the generated colour scheme, the few colours derived from it, the shapes
// of cards, dialogs and the floating action button, and what Qt Widgets needs to draw the rest
// (a palette, a style sheet and the application font).
struct AppThemeData {
    ColorScheme scheme;
    QColor pageBackground;
    QColor cardBackground;
    QColor navigationBackground;
    // The outline of cards and enabled fields.
    QColor edge;
    QColor fieldFill;
    CutCornerBorder cardBorder{BorderSide{}, 18, 14};
    CutCornerBorder dialogBorder{BorderSide::none(), 20, 16};
    CutCornerBorder fabBorder{BorderSide::none(), 16, 10};
    QString fontFamily;
    QPalette palette;
    QString styleSheet;

    bool isDark() const { return scheme.dark; }
    // Text styles, all in the program's font family.
    QFont font(int pixelSize, int weight = 400, double letterSpacing = 0) const;
    // `base` made `factor` times as large, whether it is sized in points or in pixels.
    static QFont scaled(QFont base, double factor);
    QFont bodyMedium() const { return font(14); }
    QFont headlineSmall() const { return font(24, 700, -0.4); }
    QFont titleLarge() const { return font(22, 700, -0.2); }
    QFont titleMedium() const { return font(16, 600); }
    QFont appBarTitle() const { return font(20, 700, -0.3); }
};

// The light and the dark theme of the program, generated from its seed colour.
class AppTheme {
public:
    static constexpr QRgb kSeed = 0xFF22344F;

    // Built anew on every call.
    static AppThemeData light();
    static AppThemeData dark();

    // Makes the theme the application's: the style that shows labels as plain text, palette,
    // style sheet and font; widgets that paint themselves read current().
    static void apply(QApplication& application, const AppThemeData& theme);
    static const AppThemeData& current();

    // Registers the program's "Poppins" faces; the family to use (a system family when the
    // faces cannot be loaded).
    static QString loadFonts();

private:
    static AppThemeData build(bool dark);
};

// `color` at `alpha` opacity: a tone's tint, a faded edge.
QColor withAlpha(QColor color, qreal alpha);
