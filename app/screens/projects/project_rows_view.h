#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QListView>
#include <QStyledItemDelegate>

// A short list of cards inside a project's scrolling page (budget lines, invoices): an icon,
// a title over a subtitle, a bold figure, and small icon buttons at the end. The view is as
// tall as its rows, so the page scrolls, never the list.
class ProjectRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct Action {
        // The name reported on a click ("edit", "delete").
        QString name;
        QString icon;
        QString tooltip;
        bool enabled = true;
    };
    struct Row {
        QString icon;
        QColor iconColor;
        QString title;
        QString subtitle;
        QString figure;
        QList<Action> actions;
    };
    enum Role { SubtitleRole = Qt::UserRole + 1, FigureRole };

    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<Row> rows);
    const QList<Row>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Row> m_rows;
};

class ProjectRowsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 64;
    static constexpr int kActionSize = 32;

    using QStyledItemDelegate::QStyledItemDelegate;

    // The button of the `action`-th of `count` actions on a card drawn in `rowRect`.
    static QRect actionRect(const QRect& rowRect, int action, int count);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

signals:
    void actionClicked(int row, const QString& name);
};

class ProjectRowsView : public QListView {
    Q_OBJECT
public:
    explicit ProjectRowsView(const QString& objectName, QWidget* parent = nullptr);

    void setRows(QList<ProjectRowsModel::Row> rows);
    ProjectRowsModel* rowsModel() const { return m_model; }
    // The button of the named action on a row, in the viewport's coordinates; empty when the row
    // has no such action.
    QRect actionRect(int row, const QString& name) const;

signals:
    // Only for an enabled action.
    void actionTriggered(int row, const QString& name);

protected:
    // The page scrolls, never the list: the wheel goes on to the page.
    void wheelEvent(QWheelEvent* event) override;

private:
    ProjectRowsModel* m_model;
};
