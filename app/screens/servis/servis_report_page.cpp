#include "screens/servis/servis_report_page.h"

#include <QVBoxLayout>

#include "operations/data_changes.h"
#include "operations/service_report_operations.h"

ServisReportPage::ServisReportPage(const QString& title, const QMargins& margins,
                                   const QString& failureName, QWidget* parent)
    : ShellPage(title, parent)
{
    m_body = new ListPageBody(this, margins, {failureName});
    body()->addWidget(m_body, 1);
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                for (const QString& table : ServiceReportOperations::sourceTables()) {
                    if (tables.contains(table)) {
                        requestLoad();
                        return;
                    }
                }
            });
}

void ServisReportPage::setResults(QWidget* figures, QWidget* empty)
{
    m_body->setResults(figures, empty);
    // Once the page is in place: a result for a page not yet shown would be dropped.
    requestLoad();
}
