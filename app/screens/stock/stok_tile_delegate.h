#pragma once

#include <QColor>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

// Draws a row of the stock screens as a card: a round badge (or a check box in selection
// mode), a semi-bold title, a one-line subtitle and, when asked, a red warning at the end.
class StokTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kTileHeight = 68;

    struct Tile {
        QString icon;
        QColor color;
        QString title;
        QString subtitle;
        bool warning = false;
        // Selection mode: whether the row is ticked; none outside it.
        std::optional<bool> checked;
    };
    using Describe = std::function<std::optional<Tile>(const QModelIndex&)>;

    explicit StokTileDelegate(Describe describe, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Describe m_describe;
};
