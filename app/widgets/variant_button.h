#pragma once

#include <QIcon>
#include <QString>

class QPushButton;
class QWidget;

// A push button named `name` in the theme's `variant` look ("filled", "outlined", "text", ...),
// showing `text` as given ("&" too, no Alt key taken from it) and `icon` where given.
QPushButton* variantButton(const QString& name, const QString& variant, QWidget* parent,
                           const QString& text = {}, const QIcon& icon = {});
// A push button named `name` in the default look, showing `text` as given and `icon` where given.
QPushButton* namedButton(const QString& name, QWidget* parent, const QString& text = {},
                         const QIcon& icon = {});
