#pragma once

#include <QList>

#include "engine/source_doc.h"
#include "models/employee.h"
#include "screens/shell/shell_page.h"

// Where dropped documents land until the confirmation screen is in the program: the read
// files and the segments the planner cut them into, one line each.
class ImportPlanPlaceholder : public ShellPage {
    Q_OBJECT
public:
    ImportPlanPlaceholder(const QList<SourceDoc>& sources, const QList<Employee>& persons,
                          QWidget* parent = nullptr);

    const QList<SourceDoc>& sources() const { return m_sources; }

private:
    QList<SourceDoc> m_sources;
};
