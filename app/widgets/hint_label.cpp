/*
 * Builds ready-made labels for text, messages and icons. The plainer makers serve the richer ones:
 * hintLabel() starts from wrappedLabel(), centredMessage() from centredLabel(), fixedIconLabel()
 * from iconOnlyLabel(), so a change to one of these reaches both. Each label is handed back to the
 * caller, with the given parent as its owner.
 */
#include "widgets/hint_label.h"

#include <QLabel>

#include "theme/material_icons.h"

QLabel* wrappedLabel(const QString& text, QWidget* parent, const QString& name)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    if (!name.isEmpty()) {
        label->setObjectName(name);
    }
    return label;
}

QLabel* fontLabel(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    return label;
}

QLabel* hintLabel(const QString& text, QWidget* parent, const QString& name)
{
    QLabel* label = wrappedLabel(text, parent, name);
    // A style sheet wins over the label's font and palette, so a later setFont() does not change
    // this size.
    label->setStyleSheet(QStringLiteral("color: #757575; font-size: 12px;"));
    return label;
}

QLabel* namedLabel(const QString& name, const QFont& font, QWidget* parent, const QString& text)
{
    QLabel* label = fontLabel(text, font, parent);
    label->setObjectName(name);
    return label;
}

QLabel* namedLabel(const QString& name, QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLabel* centredMessage(const QString& text, const QString& name, QWidget* parent)
{
    QLabel* label = centredLabel(text, name, parent);
    label->setWordWrap(true);
    // These margins lie inside the label, so the text wraps at its width less 64: a label 400 px
    // wide wraps at 336.
    label->setContentsMargins(32, 0, 32, 0);
    return label;
}

QLabel* iconOnlyLabel(const QString& icon, const QColor& color, int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(MaterialIcons::pixmap(icon, color, size));
    return label;
}

QLabel* fixedIconLabel(const QString& icon, const QColor& color, int size, QWidget* parent)
{
    QLabel* label = iconOnlyLabel(icon, color, size, parent);
    label->setFixedSize(size, size);
    return label;
}

QLabel* centredLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
