#pragma once

#include <QString>

class QWidget;
class ReportFrame;

// The body of a service report page: no "Yenile"; the failure's page is "<name>Error". Once the
// page starts it, it reads again after each committed change to what the reports are drawn from.
ReportFrame* servisReportFrame(QWidget* page, const QString& name);
