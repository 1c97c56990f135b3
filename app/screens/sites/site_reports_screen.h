#pragma once

#include <QString>

#include <QCoroTask>

#include "models/site_report.h"
#include "widgets/list_screen_frame.h"
#include "widgets/shell_page.h"

class AppState;
class SiteReportThumbnails;

// "Proje Günlüğü": one card per daily site report, newest day first, read through the data
// repository. A report is written or corrected in its editor, turned into a PDF, shown on a
// map and deleted with "Geri Al". On a client the list is the office's: no new report, no
// editing, no deletion; the PDF and the map stay.
class SiteReportsScreen : public ShellPage {
    Q_OBJECT
public:
    explicit SiteReportsScreen(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const { return m_frame->isLoading(); }
    bool isReadOnly() const { return m_readOnly; }
    // The first load's failure, shown in place of the list; empty otherwise.
    const QString& errorText() const { return m_frame->body()->errorText(); }
    RecordTableModel<SiteReport>* model() const { return m_model; }
    RecordListView* list() const { return m_frame->list(); }
    SiteReportThumbnails* thumbnails() const { return m_thumbnails; }

    QCoro::Task<> load();
    // The editor of a report, or of a new one; the list reloads after a save.
    void edit(const std::optional<SiteReport>& report);
    // The card's menu: "PDF / Paylaş", "Haritada Göster" with a position, "Sil" where the
    // reports may be changed.
    QList<PopupAction> menuOf(const SiteReport& report);
    // Builds, saves and offers the report's PDF; the saved path, or empty after a failure.
    QCoro::Task<QString> exportPdf(SiteReport report);
    void openMap(const SiteReport& report);
    // Takes the card out and deletes the report after the grace period unless taken back.
    void deleteReport(const SiteReport& report);

private:
    AppState& m_state;
    bool m_readOnly;
    RecordTableModel<SiteReport>* m_model;
    SiteReportThumbnails* m_thumbnails;
    ListScreenFrame* m_frame;
};
