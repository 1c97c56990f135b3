/*
 * Places a caption and its tiles by hand instead of through a layout. columnsFor picks the column
 * count, and heightForWidth and place both derive the tile side from it, so their arithmetic must
 * stay in step or the last row is cut off. Adding a tile or resizing places everything anew.
 */
#include "screens/dashboard/module_section.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

#include "screens/dashboard/dashboard_card.h"
#include "screens/dashboard/module_tile.h"

namespace {
constexpr int kCaptionGap = 8;
}  // namespace

ModuleSection::ModuleSection(const QString& caption, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("moduleSection"));
    m_caption = DashboardCard::label(caption, QStringLiteral("moduleSectionCaption"), this, 13,
                                     QFont::DemiBold);
    m_caption->setStyleSheet(QStringLiteral("color: rgba(0, 0, 0, 0.55);"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString ModuleSection::caption() const
{
    return m_caption->text();
}

void ModuleSection::addTile(ModuleTile* tile)
{
    tile->setParent(this);
    m_tiles.append(tile);
    // One more tile can change the column count and with it the side of the tiles already there,
    // so all are placed again.
    place();
    updateGeometry();
}

int ModuleSection::columnsFor(int width, int tiles)
{
    // At 1000 pixels most is 7 and least is 5: two tiles still get 5 columns, so they don't grow
    // huge, and ten tiles get 7.
    const int most = std::clamp(width / 128, 3, 8);
    const int least = std::clamp(int(std::ceil(width / 210.0)), 2, most);
    return std::clamp(tiles, least, most);
}

int ModuleSection::captionHeight() const
{
    return m_caption->sizeHint().height() + kCaptionGap;
}

int ModuleSection::heightForWidth(int width) const
{
    const int columns = columnsFor(width, int(m_tiles.size()));
    // Rounds up to whole rows, and gives 0 without tiles. Six tiles at 360 pixels take 3 columns,
    // side (360 − 20) / 3 = 113, so 2 · 113 + 10 = 236 below the caption.
    const int rows = (int(m_tiles.size()) + columns - 1) / columns;
    const int side = (width - (columns - 1) * kGap) / columns;
    return captionHeight() + rows * side + std::max(0, rows - 1) * kGap;
}

QSize ModuleSection::sizeHint() const
{
    const int width = std::max(this->width(), 360);
    return {width, heightForWidth(width)};
}

void ModuleSection::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Not every container asks for the height by width: hold it as the minimum too.
    if (const int wanted = heightForWidth(width()); minimumHeight() != wanted) {
        // Set only on a difference, as a new minimum can itself cause another resize.
        setMinimumHeight(wanted);
    }
    place();
}

void ModuleSection::place()
{
    m_caption->setGeometry(0, 0, width(), m_caption->sizeHint().height());
    const int count = columns();
    const int side = std::max(1, (width() - (count - 1) * kGap) / count);
    for (int i = 0; i < m_tiles.size(); ++i) {
        const int row = i / count;
        const int column = i % count;
        m_tiles[i]->setGeometry(column * (side + kGap), captionHeight() + row * (side + kGap), side,
                                side);
    }
}
