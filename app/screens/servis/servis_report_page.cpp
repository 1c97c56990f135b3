/*
 * Makes the frame that service report pages share and ties its reloading to the tables their
 * figures come from.
 */
#include "screens/servis/servis_report_page.h"

#include "operations/service_report_operations.h"
#include "widgets/report_frame.h"

ReportFrame* servisReportFrame(QWidget* page, const QString& name)
{
    auto* frame = new ReportFrame(
        {.name = name, .later = ListRead::Later::failurePage, .refreshButton = false}, page);
    frame->reloadOnChanges(ServiceReportOperations::sourceTables());
    return frame;
}
