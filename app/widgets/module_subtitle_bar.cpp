/*
 * Builds the head of a module page: a subtitle strip, a row that holds it, and flat icon buttons
 * to follow it. addSubtitleRow() hands back the row so that the caller can append buttons made by
 * headAction(). Colours are read from the theme or the parent when each widget is built.
 */
#include "widgets/module_subtitle_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "theme/app_theme.h"
#include "theme/material_icons.h"

ModuleSubtitleBar::ModuleSubtitleBar(const QString& text, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("moduleSubtitleBar"));
    setFixedHeight(26);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(text, this);
    m_label->setObjectName(QStringLiteral("moduleSubtitleText"));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setWordWrap(true);
    const AppThemeData& theme = AppTheme::current();
    QFont font = theme.bodyMedium();
    // Points are 1/72 inch and logical pixels 1/96, hence the factor: 12.5 * 0.75 = 9.375 pt.
    font.setPointSizeF(12.5 * 0.75);  // 12.5 logical pixels
    m_label->setFont(font);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, theme.scheme.onSurfaceVariant);
    m_label->setPalette(palette);
    layout->addWidget(m_label);
}

QString ModuleSubtitleBar::text() const
{
    return m_label->text();
}

ModuleSubtitleBar* moduleSubtitleBar(const QString& text, QWidget* parent)
{
    return new ModuleSubtitleBar(text, parent);
}

QHBoxLayout* addSubtitleRow(QVBoxLayout* body, const QString& text, QWidget* page)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 8, 0);
    // Stretch 1 gives the strip the spare width, which pushes whatever is appended later to the
    // row's end.
    row->addWidget(moduleSubtitleBar(text, page), 1);
    body->addLayout(row);
    return row;
}

// `parent` must not be null: its palette gives the icon's colour.
QToolButton* headAction(const QString& icon, const QString& tip, const QString& name,
                        QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIcon(MaterialIcons::icon(icon, parent->palette().text().color()));
    button->setToolTip(tip);
    return button;
}
