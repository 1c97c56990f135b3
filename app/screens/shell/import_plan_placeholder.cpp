/*
 * Runs the planner over the sources and shows the result as a read-only list, one line of text for
 * each segment. The lines are made once, at construction; a copy of the sources is kept for
 * callers.
 */
#include "screens/shell/import_plan_placeholder.h"

#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

#include "engine/document_processor.h"

ImportPlanPlaceholder::ImportPlanPlaceholder(const QList<SourceDoc>& sources,
                                             const QList<Employee>& persons, QWidget* parent)
    : ShellPage(QStringLiteral("Belgeleri Onayla"), parent), m_sources(sources)
{
    setObjectName(QStringLiteral("importPlanPlaceholder"));
    QStringList lines;
    for (const PlanSegment& segment : DocumentProcessor::buildPlan(sources, persons)) {
        QStringList pages;
        for (const int page : segment.pageIndexes) {
            // Indexes count from zero and the list from one, so pages 0 and 1 read "1, 2".
            pages.append(QString::number(page + 1));
        }
        QString person = QStringLiteral("kişi yok");
        for (const Employee& candidate : persons) {
            // A segment without an id, or with one that matches nobody, keeps the fallback text.
            if (segment.employeeId && candidate.id == segment.employeeId) {
                person = candidate.fullName;
            }
        }
        lines.append(QStringLiteral("%1 · sayfa %2 · %3")
                         .arg(segment.source.name, pages.join(QStringLiteral(", ")), person));
    }
    auto* list = new QListView(this);
    list->setObjectName(QStringLiteral("importPlanSegments"));
    // The list is the model's parent, so both are deleted together.
    list->setModel(new QStringListModel(lines, list));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    body()->addWidget(list);
}
