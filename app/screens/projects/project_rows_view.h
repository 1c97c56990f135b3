#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QListView>
#include <QStyledItemDelegate>

#include <functional>

#include "widgets/row_list_model.h"

struct ProjectRowAction {
    // The name reported on a click ("edit", "delete").
    QString name;
    QString icon;
    QString tooltip;
    bool enabled = true;
};

struct ProjectRow {
    QString icon;
    QColor iconColor;
    QString title;
    QString subtitle;
    QString figure;
    QList<ProjectRowAction> actions;
};

// A short list of cards inside a project's scrolling page (budget lines, invoices): an icon,
// a title over a subtitle, a bold figure, and small icon buttons at the end. The view is as
// tall as its rows, so the page scrolls, never the list. In the lines look the rows are plain
// lines on the card around the view (the material used): a small icon, the title and the figure
// in semi-bold at the end, drawn as a row of labels would be, however many there are. In the
// labelled look each card is drawn as a padded row of labels would be (the linked site reports):
// the icon, the title in semi-bold over the subtitle, both in the view's font.
class ProjectRowsModel : public RowListModel<ProjectRow> {
public:
    using Action = ProjectRowAction;
    using Row = ProjectRow;

    // "edit" with its pencil, "Düzenle"; "delete" with its bin, "Sil".
    static Action editAction();
    static Action deleteAction();

    explicit ProjectRowsModel(QObject* parent = nullptr);
};

enum class ProjectRowsLook { cards, lines, labelled };

class ProjectRowsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 64;
    static constexpr int kActionSize = 32;
    // The lines look: the icon's size and the gap between lines (and in the labelled look
    // between cards and between a card's labels), as a layout of labels spaces them.
    static constexpr int kLineIcon = 18;
    static constexpr int kLineGap = 6;
    // The labelled look: the card's padding.
    static constexpr QMargins kLabelledPadding{14, 10, 14, 10};

    explicit ProjectRowsDelegate(ProjectRowsLook look, QObject* parent = nullptr);

    // The height of a line in the lines look, the gap under it left out.
    static int lineHeight(const QFont& font);
    // The semi-bold font of a line's figure and of a labelled card's title.
    static QFont lineFigureFont(const QFont& font);
    // The height of a card in the labelled look, the gap under it left out.
    static int labelledHeight(const QFont& font);
    // The height of a row in `look`, the gap under it included.
    static int rowHeight(ProjectRowsLook look, const QFont& font);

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

private:
    void paintLine(QPainter* painter, const QStyleOptionViewItem& option,
                   const ProjectRowsModel::Row& row) const;
    void paintLabelled(QPainter* painter, const QStyleOptionViewItem& option,
                       const ProjectRowsModel::Row& row) const;

    ProjectRowsLook m_look;
};

class ProjectRowsView : public QListView {
    Q_OBJECT
public:
    explicit ProjectRowsView(const QString& objectName, QWidget* parent = nullptr,
                             ProjectRowsLook look = ProjectRowsLook::cards);

    void setRows(QList<ProjectRowsModel::Row> rows);
    // What a click on a card's action does with the card's record, by the action's name.
    template <typename T>
    using Acts = QHash<QString, std::function<void(const T&)>>;
    // One card per record, drawn by `rowOf`; a click on an action runs what `acts` holds under
    // its name with the card's record, while `context` lives.
    template <typename T>
    void setRecords(const QList<T>& records,
                    const std::function<ProjectRowsModel::Row(const T&)>& rowOf, QObject* context,
                    Acts<T> acts);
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
    ProjectRowsLook m_look;
};

template <typename T>
void ProjectRowsView::setRecords(const QList<T>& records,
                                 const std::function<ProjectRowsModel::Row(const T&)>& rowOf,
                                 QObject* context, Acts<T> acts)
{
    QList<ProjectRowsModel::Row> rows;
    for (const T& record : records) {
        rows.append(rowOf(record));
    }
    setRows(std::move(rows));
    connect(this, &ProjectRowsView::actionTriggered, context,
            [records, acts = std::move(acts)](int row, const QString& action) {
                const std::function<void(const T&)> act = acts.value(action);
                if (act && row >= 0 && row < records.size()) {
                    act(records.at(row));
                }
            });
}
