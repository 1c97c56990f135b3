#pragma once

#include <QStyledItemDelegate>

// Draws the agenda's rows: the day headings with their count badge, task tiles (the round
// done button in front, the person's chip under the date, the bell at the end), document and
// service tiles with a chevron, and the heading of the completed tasks with its arrow.
class AgendaTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 44;
    static constexpr int kCompletedHeaderHeight = 52;
    static constexpr int kTaskHeight = 64;
    static constexpr int kChipRowHeight = 26;
    static constexpr int kThreeLineHeight = 82;
    static constexpr int kGap = 8;

    explicit AgendaTileDelegate(QObject* parent = nullptr);

    // The done button of a task tile drawn in `rowRect`.
    static QRect leadingRect(const QRect& rowRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintHeader(QPainter* painter, const QRect& rect, const QModelIndex& index) const;
    void paintCompletedHeader(QPainter* painter, const QRect& rect, const QModelIndex& index) const;
    void paintTile(QPainter* painter, const QRect& rect, const QModelIndex& index) const;
};
