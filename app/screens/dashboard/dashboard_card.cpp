#include "screens/dashboard/dashboard_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/busy_spinner.h"

namespace DashboardCard {

QLabel* heading(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPointSize(16);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QHBoxLayout* iconTextRow(QWidget* tile, const QPixmap& icon, const QMargins& margins,
                         int textSpacing, const QString& title, const QString& titleName,
                         const QString& hint, const QString& hintName)
{
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(margins);
    auto* mark = new QLabel(tile);
    mark->setPixmap(icon);
    row->addWidget(mark, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    if (textSpacing >= 0) {
        texts->setSpacing(textSpacing);
    }
    auto* titleLabel = new QLabel(title, tile);
    titleLabel->setObjectName(titleName);
    titleLabel->setWordWrap(true);
    QFont font = titleLabel->font();
    font.setWeight(QFont::DemiBold);
    titleLabel->setFont(font);
    auto* hintLabel = new QLabel(hint, tile);
    hintLabel->setObjectName(hintName);
    hintLabel->setWordWrap(true);
    texts->addWidget(titleLabel);
    texts->addWidget(hintLabel);
    row->addLayout(texts, 1);
    return row;
}

QWidget* spinnerStrip(QWidget* parent, const QString& name, int height, int spinnerSize)
{
    auto* strip = new QWidget(parent);
    strip->setObjectName(name);
    strip->setFixedHeight(height);
    auto* row = new QHBoxLayout(strip);
    row->addWidget(new BusySpinner(spinnerSize, strip), 0, Qt::AlignCenter);
    return strip;
}

QPushButton* endButton(const QString& text, const QString& name, QHBoxLayout* row, QWidget* tile)
{
    auto* button = new QPushButton(text, tile);
    button->setObjectName(name);
    button->setFlat(true);
    row->addWidget(button, 0, Qt::AlignVCenter);
    return button;
}

}  // namespace DashboardCard
