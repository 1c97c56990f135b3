#pragma once

#include <QColor>
#include <QString>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// Small pieces the money cards of a project's page are built from.
namespace ProjectPageParts {

inline const QColor kGreen = QColor::fromRgba(0xFF2E7D32);
inline const QColor kRed = QColor::fromRgba(0xFFC62828);
inline const QColor kOrange = QColor::fromRgba(0xFFEF6C00);

// A rounded card on the page's surface, named `name`.
QFrame* card(QWidget* parent, const char* name);
QLabel* heading(const QString& text, const char* name, QWidget* parent);
// A label in `color`, bold when asked, `pixelSize` when above 0.
QLabel* text(const QString& text, const char* name, QWidget* parent, const QColor& color = {},
             bool bold = false, int pixelSize = 0);
// A grey label on the left and a value on the right.
QHBoxLayout* labelledValue(const QString& label, QLabel* value, QWidget* parent);
QFrame* divider(QWidget* parent);
// A flat button with an icon, named `name`.
QPushButton* textButton(const QString& icon, const QString& label, const char* name,
                        QWidget* parent);
// "12,5" and "3": the tr_TR decimal form, at most three decimals, none when whole.
QString quantityText(double quantity);
// A thin bar filled to `fraction` (0..1) in `color`.
QWidget* bar(double fraction, const QColor& color, const char* name, QWidget* parent);

}  // namespace ProjectPageParts
