#pragma once

#include <QList>
#include <QWidget>

class ModuleTile;
class QLabel;

// One captioned section of the module grid: square tiles with 10-pixel gaps, as many columns
// as the width and the number of tiles give.
class ModuleSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 10;

    ModuleSection(const QString& caption, QWidget* parent = nullptr);

    void addTile(ModuleTile* tile);
    QString caption() const;
    const QList<ModuleTile*>& tiles() const { return m_tiles; }
    int columns() const { return columnsFor(width(), int(m_tiles.size())); }

    // Columns for `tiles` tiles over `width` pixels: up to ⌊w ÷ 128⌋ (3 to 8), at least ⌈w ÷ 210⌉.
    static int columnsFor(int width, int tiles);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int captionHeight() const;
    void place();

    QLabel* m_caption;
    QList<ModuleTile*> m_tiles;
};
