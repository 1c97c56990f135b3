#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

// Material icons by name, drawn from the Material Icons font of the system. Without the font
// every icon is an empty one of the same size, so layouts stay as they are.
namespace MaterialIcons {

bool available();
// The glyph of a name ("sort", "delete"); empty for an unknown name.
QString glyph(const QString& name);
QFont font(int pixelSize);
QPixmap pixmap(const QString& name, const QColor& color, int size);
QIcon icon(const QString& name, const QColor& color, int size = 24);

}  // namespace MaterialIcons
