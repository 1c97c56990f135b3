/*
 * Holds a template as three working parts: the id in m_id, the name in the line edit and the
 * columns in the model behind the list. setTemplate() fills them and reportTemplate() puts them
 * together again, so changes live in the widgets until the caller asks for them. Columns are
 * reordered by dragging in the list or by moveCurrent(), and both act on the same model.
 */
#include "screens/reports/report_template_editor.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QShortcut>
#include <QVBoxLayout>

#include "screens/reports/template_column_delegate.h"
#include "screens/reports/template_column_model.h"
#include "theme/app_theme.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"

ReportTemplateEditor::ReportTemplateEditor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("reportTemplateEditor"));
    const AppThemeData& theme = AppTheme::current();
    QVBoxLayout* layout = paddedColumn(this, {16, 8, 16, 16}, 4);

    auto* nameCaption = new QLabel(QStringLiteral("Şablon adı"), this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("templateNameField"));
    m_name->setPlaceholderText(QStringLiteral("ör. Müşteriye Özet"));
    nameCaption->setBuddy(m_name);
    layout->addWidget(nameCaption);
    layout->addWidget(m_name);
    layout->addSpacing(16);

    auto* caption = namedLabel(QStringLiteral("columnCaption"), theme.font(14, 700), this,
                               QStringLiteral("Sütunları göster/gizle, sürükleyerek sırala:"));
    caption->setWordWrap(true);
    layout->addWidget(caption);
    layout->addSpacing(4);

    m_columns = new TemplateColumnModel(this);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("columnList"));
    m_list->setModel(m_columns);
    m_list->setItemDelegate(new TemplateColumnDelegate(m_list));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Dragging stays inside this list and moves rows. With overwrite mode off, a drop goes between
    // two rows and does not replace the one under the pointer.
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setDragDropOverwriteMode(false);
    m_list->setDropIndicatorShown(true);
    m_list->setMouseTracking(true);
    m_list->viewport()->setAttribute(Qt::WA_Hover);
    layout->addWidget(m_list, 1);

    // Keys move a column too, for those who do not drag.
    auto* up = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up), m_list, nullptr, nullptr,
                             Qt::WidgetShortcut);
    // The widget context limits both shortcuts to the time the list itself has focus, so the same
    // keys in the name field do not move columns.
    connect(up, &QShortcut::activated, this, [this] { moveCurrent(-1); });
    auto* down = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down), m_list, nullptr, nullptr,
                               Qt::WidgetShortcut);
    connect(down, &QShortcut::activated, this, [this] { moveCurrent(1); });
}

// The id is not shown anywhere; it is only carried through to reportTemplate().
void ReportTemplateEditor::setTemplate(const ReportTemplate& reportTemplate)
{
    m_id = reportTemplate.id;
    m_name->setText(reportTemplate.name);
    m_columns->setColumns(reportTemplate.columns);
    // Comes after the columns are set, since the index refers to the new rows. Without a current
    // row the move keys would do nothing until the user picked one.
    m_list->setCurrentIndex(m_columns->index(0));
}

// The type is written as a constant, so whatever type the template came with is not kept.
ReportTemplate ReportTemplateEditor::reportTemplate() const
{
    return {m_id, m_name->text().trimmed(), QStringLiteral("kasa"), m_columns->columns()};
}

void ReportTemplateEditor::moveCurrent(int step)
{
    const int row = m_list->currentIndex().row();
    // With the current row at 1, a step down gives target 2 and destination 3; a step up from row
    // 2 gives target 1 and destination 1.
    const int target = row + step;
    // No current row reads as -1, which a step down would turn into the valid target 0, so the row
    // is tested as well. At either end the move is dropped: with six columns, row 5 has no target
    // 6.
    if (row < 0 || target < 0 || target >= m_columns->rowCount()) {
        return;
    }
    // A move down lands before the row after the neighbour.
    m_columns->moveRow({}, row, {}, step > 0 ? target + 1 : target);
    // Keeps the moved column current, so pressing the key again carries the same one further.
    m_list->setCurrentIndex(m_columns->index(target));
}
