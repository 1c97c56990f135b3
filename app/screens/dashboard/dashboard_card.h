#pragma once

#include <QFont>
#include <QString>

class QHBoxLayout;
class QLayout;
class QLabel;
class QMargins;
class QPixmap;
class QPushButton;
class QWidget;

// The parts the dashboard's cards are made of.
namespace DashboardCard {

// `base` at `pointSize` (kept when 0) in `weight`: the cards' type, for labels and painters.
QFont sized(QFont base, qreal pointSize, QFont::Weight weight = QFont::Normal);

// A label named `name` in its font at `pointSize` (kept when 0) in `weight`.
QLabel* label(const QString& text, const QString& name, QWidget* parent, qreal pointSize,
              QFont::Weight weight = QFont::Normal);

// The bold 16-point heading of a card or a section, named `name`.
QLabel* heading(const QString& text, const QString& name, QWidget* parent);

// A tile's row inside `tile`: `icon` at the top left, then `title` in semi-bold over `hint`,
// both wrapping and taking the room left (`textSpacing` apart, the style's gap when negative).
// The tile adds its end after them.
QHBoxLayout* iconTextRow(QWidget* tile, const QPixmap& icon, const QMargins& margins,
                         int textSpacing, const QString& title, const QString& titleName,
                         const QString& hint, const QString& hintName);

// A strip `height` high named `name`, with a spinner of `spinnerSize` in its middle: a card's
// look while it reads.
QWidget* spinnerStrip(QWidget* parent, const QString& name, int height, int spinnerSize);

// Takes every widget out of `layout`; they are deleted later, as the tap being handled may come
// from one of them.
void clear(QLayout* layout);

// The flat button at the end of a tile's row ("Çöz", "Bak").
QPushButton* endButton(const QString& text, const QString& name, QHBoxLayout* row, QWidget* tile);

}  // namespace DashboardCard
