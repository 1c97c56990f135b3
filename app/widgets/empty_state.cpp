/*
 * Shows a centred placeholder made of an icon tile, a title, a message and an optional action
 * widget, stacked in one column. The tile paints itself and reads the current theme on each paint,
 * while the labels take their fonts and colour once, at construction.
 */
#include "widgets/empty_state.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/cut_corner_clipper.h"
#include "theme/material_icons.h"

namespace {

// The 104 × 104 tile: a fading primaryContainer gradient clipped to the cut-corner outline.
class EmptyStateTile : public QWidget {
public:
    EmptyStateTile(QString iconName, QWidget* parent)
        : QWidget(parent), m_iconName(std::move(iconName))
    {
        setObjectName(QStringLiteral("emptyStateTile"));
        setFixedSize(104, 104);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppThemeData& theme = AppTheme::current();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The gradient runs from the top left corner to the bottom right, its opacity falling from
        // 0.7 to 0.3 on the way.
        QLinearGradient gradient(QPointF(0, 0), QPointF(width(), height()));
        gradient.setColorAt(0, withAlpha(theme.scheme.primaryContainer, 0.7));
        gradient.setColorAt(1, withAlpha(theme.scheme.primaryContainer, 0.3));
        painter.fillPath(m_clipper.clip(QSizeF(size())), gradient);
        const QPixmap icon = MaterialIcons::pixmap(m_iconName, theme.scheme.primary, 46);
        // Centres the icon: (104 - 46) / 2 leaves 29 pixels on each side.
        painter.drawPixmap((width() - 46) / 2, (height() - 46) / 2, icon);
    }

private:
    QString m_iconName;
    CutCornerClipper m_clipper{32, 22};
};

}  // namespace

EmptyState::EmptyState(const QString& iconName, const QString& title, const QString& message,
                       QWidget* action, QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
    const AppThemeData& theme = AppTheme::current();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(0);
    // This stretch and the one at the end share the spare height equally, which keeps the content
    // vertically centred.
    layout->addStretch();

    layout->addWidget(new EmptyStateTile(iconName, this), 0, Qt::AlignHCenter);
    layout->addSpacing(20);

    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("emptyStateTitle"));
    titleLabel->setFont(theme.font(16, 700));
    titleLabel->setAlignment(Qt::AlignHCenter);
    titleLabel->setWordWrap(true);
    layout->addWidget(titleLabel);
    layout->addSpacing(8);

    auto* messageLabel = new QLabel(message, this);
    messageLabel->setObjectName(QStringLiteral("emptyStateMessage"));
    messageLabel->setFont(theme.font(14));
    messageLabel->setAlignment(Qt::AlignHCenter);
    messageLabel->setWordWrap(true);
    // palette() gives a copy, so the changed colour takes effect only once it is set back on the
    // label.
    QPalette palette = messageLabel->palette();
    palette.setColor(QPalette::WindowText, theme.scheme.onSurfaceVariant);
    messageLabel->setPalette(palette);
    layout->addWidget(messageLabel);

    // The action may be null; the gap above it is added only along with it, so a placeholder
    // without one stays centred on its message.
    if (action) {
        // From here the placeholder owns the action and deletes it with itself.
        action->setParent(this);
        // A name the caller already gave the action is kept, so lookups by that name still find
        // it; only an unnamed one gets the default.
        action->setObjectName(action->objectName().isEmpty() ? QStringLiteral("emptyStateAction")
                                                             : action->objectName());
        layout->addSpacing(20);
        layout->addWidget(action, 0, Qt::AlignHCenter);
    }
    layout->addStretch();
}
