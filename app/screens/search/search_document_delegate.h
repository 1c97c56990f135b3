#pragma once

#include <QStyledItemDelegate>

// A document found by the search: a round mark in the person's colour with a PDF symbol, the
// title, "{person} · {n} sayfa", the document's tags as small chips and a menu mark at the end.
// Reads the columns title, subtitle and tags (one per line); the mark's colour is the title's
// decoration.
class SearchDocumentDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kHeight = 92;
    enum Column { TitleColumn, SubtitleColumn, TagsColumn };

    using QStyledItemDelegate::QStyledItemDelegate;

    // The menu mark of a card drawn in `rect`.
    static QRect menuRect(const QRect& rect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void menuClicked(const QModelIndex& index, const QPoint& globalPos);
};
