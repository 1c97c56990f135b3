#pragma once

#include <QListView>
#include <QPersistentModelIndex>

class QTimer;

// The receipts in two columns, each card 0.8 times as wide as it is high. A click opens the
// card; its menu button, a right click or a long press asks for its actions.
class ReceiptGridView : public QListView {
    Q_OBJECT
public:
    static constexpr int kColumns = 2;
    static constexpr double kWidthToHeight = 0.8;
    static constexpr int kLongPressMs = 500;
    // On a wide window the two columns stop growing here, so that a card stays shorter than
    // the screen.
    static constexpr int kMostWidth = 760;

    explicit ReceiptGridView(QWidget* parent = nullptr);

    // The menu button of the card in `row`, in the viewport's coordinates.
    QRect menuRect(int row) const;

    QSize sizeHint() const override { return {kMostWidth, 480}; }

signals:
    void openRequested(const QModelIndex& index);
    void actionsRequested(const QModelIndex& index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void fitGrid();

    QTimer* m_longPress;
    QPersistentModelIndex m_pressed;
    bool m_pressHandled = false;
};
