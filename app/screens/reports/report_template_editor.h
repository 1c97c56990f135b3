#pragma once

#include <QWidget>

#include "models/report_template.h"

class QLineEdit;
class QListView;
class TemplateColumnModel;

// The editor of one cash template: its name and its six columns, each ticked to print and
// dragged into place. It works on copies; nothing is stored here.
class ReportTemplateEditor : public QWidget {
    Q_OBJECT
public:
    explicit ReportTemplateEditor(QWidget* parent = nullptr);

    // Starts editing copies of the template; an empty id stands for a new template.
    void setTemplate(const ReportTemplate& reportTemplate);
    // The template as edited: the id given, the trimmed name, type "kasa" and the columns in
    // their current order.
    ReportTemplate reportTemplate() const;

    TemplateColumnModel* columnModel() const { return m_columns; }
    // Moves the current column one place up (-1) or down (+1).
    void moveCurrent(int step);

private:
    QString m_id;
    QLineEdit* m_name;
    QListView* m_list;
    TemplateColumnModel* m_columns;
};
