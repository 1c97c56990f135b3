#pragma once

#include <QColor>
#include <QString>
#include <QStyledItemDelegate>
#include <QWidget>

#include "models/employee.h"
#include "widgets/row_list_model.h"

class QFrame;
class QLabel;
class QListView;
class QVBoxLayout;

// A record a side panel lists.
struct QuickLine {
    QColor dot;
    QString title;
    QString subtitle;
};

// The records a side panel lists: a small dot in a colour, a semi-bold title and, when there is
// one, a line under it.
class QuickLinesModel : public RowListModel<QuickLine> {
public:
    enum Role { DotRole = Qt::UserRole + 1, SubtitleRole };
    using Line = QuickLine;

    explicit QuickLinesModel(QObject* parent = nullptr);
};

// Draws a QuickLinesModel row, with a divider above every row but the first.
class QuickLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// What another kind of person's side panel draws otherwise.
struct QuickViewLook {
    int badgeRadius = 28;
    // Empty: "<name>QuickBox".
    QString boxName;
};

// A worker list's side panel in a wide window: the chosen worker's badge and name with
// "Kapat", the area's figures on a tinted box (or a line saying there are none), and
// "Tam Detayları Aç" into the worker's page. A kind of panel adds its lines to the box.
class WorkerQuickView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;

    const Employee& worker() const { return m_worker; }

signals:
    void closeRequested();
    void openRequested(const Employee& worker);

protected:
    // The parts are named "<name>QuickView", "<name>QuickBadge", …; the line shown without
    // figures says `noneText` and is named `noneName`; a panel whose box always shows passes
    // no `noneText`.
    WorkerQuickView(const QString& name, const QString& noneText, const QString& noneName,
                    QWidget* parent, const QuickViewLook& look = {});

    QFrame* box() const { return m_box; }
    // The panel's column, for a kind of panel's own lines around the box.
    QVBoxLayout* column() const { return m_column; }
    QVBoxLayout* boxLines() const { return m_boxLines; }
    // Shows the worker's badge and name, and the box only when there are figures.
    void showWorker(const Employee& worker, bool hasFigures);
    // The badge as `icon` in `color` on a tint of it, instead of the first letter; call after
    // showWorker.
    void showBadgeIcon(const QString& icon, const QColor& color);
    // A line under the name that shows whatever the figures ("<name>QuickSummary").
    QLabel* summaryLine();
    // The box lists `model`'s records ("<name>QuickLines"), scrolling when they are many.
    QListView* addLines(QuickLinesModel* model);
    // The box tinted in `tone`, its headline written in it.
    void tint(const QColor& tone, QLabel* headline);

private:
    QString m_name;
    int m_badgeRadius;
    Employee m_worker;
    QLabel* m_badge;
    QLabel* m_nameLabel;
    QLabel* m_none = nullptr;
    QLabel* m_summary = nullptr;
    QVBoxLayout* m_column;
    QFrame* m_box;
    QVBoxLayout* m_boxLines;
};
