#pragma once

#include <QColor>
#include <QLabel>
#include <QList>
#include <QString>
#include <QVBoxLayout>

#include <functional>

#include "screens/projects/project_rows_view.h"

class DayRow;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QWidget;
class TapRow;

// Small pieces the money cards of a project's page are built from.
namespace ProjectPageParts {

// A rounded card on the page's surface, named `name`.
QFrame* card(QWidget* parent, const char* name);
// A card and the column of its contents, `margins` in from its edges.
struct CardColumn {
    QFrame* box;
    QVBoxLayout* column;
};
CardColumn cardColumn(QWidget* parent, const char* name,
                      const QMargins& margins = QMargins(16, 14, 16, 14));
// A section of the page: a zero-margin column in a widget of its own, named `name` when given.
struct Section {
    QWidget* box;
    QVBoxLayout* column;
};
Section section(QWidget* parent, const char* name = nullptr);
QLabel* heading(const QString& text, const char* name, QWidget* parent);
// A label in `color`, bold when asked, `pixelSize` when above 0.
QLabel* text(const QString& text, const char* name, QWidget* parent, const QColor& color = {},
             bool bold = false, int pixelSize = 0);
// A line in the grey of secondary text.
QLabel* noneLine(const QString& text, const char* name, QWidget* parent);
// A grey label on the left and a value on the right.
QHBoxLayout* labelledValue(const QString& label, QLabel* value, QWidget* parent);
// A line across `column` in the outline colour.
QFrame* divider(QBoxLayout* column, QWidget* parent);
// A flat button with an icon, named `name`.
QPushButton* textButton(const QString& icon, const QString& label, const char* name,
                        QWidget* parent);
// A flat button with an icon at the left of `column`, doing `click`.
QPushButton* addTextButton(QVBoxLayout* column, const QString& icon, const QString& label,
                           const char* name, QWidget* parent, std::function<void()> click);
// An icon in `color`, `text` and, when asked, a chevron, in one row.
QHBoxLayout* iconRow(const QString& icon, const QColor& color, QLabel* text, bool chevron);
// A row of the page that opens something when `tappable`: the primary icon, `text` and the
// chevron; the caller connects its click.
TapRow* tapRow(const char* name, const QString& icon, QLabel* text, bool tappable, QWidget* parent);
// The day a payment or an invoice is dated, on a flat button in `into` that opens the
// calendar: the moment the dialog opened until a day is picked, then that day's midnight.
DayRow* addDayButton(QBoxLayout* into, QWidget* page, const char* name);
// "12,5" and "3": the tr_TR decimal form, at most three decimals, none when whole.
QString quantityText(double quantity);
// A unit-price item's title: "KL 255  ·  Kazı", the description alone without a code.
QString pozTitle(const QString& kod, const QString& description);
// A thin bar filled to `fraction` (0..1) in `color`.
QWidget* bar(double fraction, const QColor& color, const char* name, QWidget* parent);

// The names of a list of cards on the page and the grey line that stands for it when empty.
struct RowsNames {
    const char* rows;
    QString noneText;
    const char* noneName;
};

// The cards of `records` (see ProjectRowsView::setRecords) added to `column`, or the grey line
// when there are none; the view, or null.
template <typename T>
ProjectRowsView* addRows(QVBoxLayout* column, QWidget* parent, const QList<T>& records,
                         const RowsNames& names,
                         const std::function<ProjectRowsModel::Row(const T&)>& rowOf,
                         ProjectRowsView::Acts<T> acts);

}  // namespace ProjectPageParts

template <typename T>
ProjectRowsView* ProjectPageParts::addRows(
    QVBoxLayout* column, QWidget* parent, const QList<T>& records, const RowsNames& names,
    const std::function<ProjectRowsModel::Row(const T&)>& rowOf, ProjectRowsView::Acts<T> acts)
{
    if (records.isEmpty()) {
        column->addWidget(noneLine(names.noneText, names.noneName, parent));
        return nullptr;
    }
    auto* view = new ProjectRowsView(QLatin1String(names.rows), parent);
    view->setRecords<T>(records, rowOf, parent, std::move(acts));
    column->addWidget(view);
    return view;
}
