#pragma once

#include <QTableView>

// The table of a list screen: whole rows selected, every row of one fixed height so that large
// lists lay out at once, a click on a header sorts. Activating a row (double click or Enter)
// reports its record id; while the model shows selection ticks, a click or the space bar on a
// row ticks it instead.
class RecordTableView : public QTableView {
    Q_OBJECT
public:
    explicit RecordTableView(QAbstractItemModel* model, QWidget* parent = nullptr);

    // The id of the current row, or 0.
    qint64 currentId() const;

signals:
    void recordActivated(qint64 id);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Toggles the tick of the row of `index`; false when the row has none.
    bool toggleTick(const QModelIndex& index);
};
