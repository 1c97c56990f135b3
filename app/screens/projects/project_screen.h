#pragma once

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <optional>

#include <QCoroTask>

#include "engine/proje_butce_service.h"
#include "models/project.h"
#include "operations/deferred_write.h"
#include "providers/project_page_loader.h"
#include "widgets/snack_bar.h"
#include "widgets/write_feedback.h"
#include "widgets/undoable_deletion.h"

class AppState;
class LoadingStack;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// The page of one project: its status and days left, the budget and profit plan, the
// collection status, the money summary with profitability, the material used against the plan,
// the end reminder, the invoices with their collections and the site reports linked to it;
// edited and deleted from its menu. On a client only the office's figures show: the header, the
// financial summary and the site reports.
class ProjectScreen : public QWidget {
    Q_OBJECT
public:
    ProjectScreen(AppState& state, Project project, QWidget* parent = nullptr);

    const Project& project() const { return m_project; }
    const ProjectPageData& data() const { return m_data; }
    bool isLoading() const { return m_loading; }
    // Whether the money sections show to the current local profile.
    bool showsMoney() const;

    QCoro::Task<> load();
    QCoro::Task<> edit();
    // Asks, deletes the project and closes the page.
    QCoro::Task<> confirmDelete();

    // Figures computed afresh from the held values at every drawing.
    ProjeButcePlani butcePlani() const;
    double tahsilEdilenToplam() const;
    double gerceklesenMalzemeMaliyeti() const;
    bool tahsilatUyarisiAktifMi() const;
    // The accepted quote's amount; none without one.
    std::optional<double> quoteAmount() const;

    // The budget: the line dialog (a new line without `existing`), the stock question, the
    // undoable deletion and the two percentages.
    QCoro::Task<> showButceKalemiDialog(std::optional<ProjeButceKalemi> existing);
    QCoro::Task<bool> confirmStokYeterliligi(qint64 malzemeId, double requested);
    void deleteButceKalemi(ProjeButceKalemi line);
    QCoro::Task<> editKarMarji();
    QCoro::Task<> editKdv();

    // Writes `changed` whole; once stored it becomes the held project and the page is drawn
    // again, without a reload. A failed write keeps the held project as it was.
    QCoro::Task<bool> saveProject(Project changed);
    // The same, throwing when the write fails; yields the stored project.
    QCoro::Task<Project> writeProject(Project changed);
    QCoro::Task<> toggleHatirlatma(bool on);
    QCoro::Task<> toggleTahsilatUyarisi(bool on);
    QCoro::Task<> editHatirlatmaGunu();
    QCoro::Task<> editTahsilatEsigi();

    // The invoices: adding one, a collection on one, the undoable deletion and the PDF.
    QCoro::Task<> showFaturaDialog();
    QCoro::Task<> showTahsilatDialog(Fatura invoice);
    void deleteFatura(Fatura invoice);
    QCoro::Task<> exportFaturaPdf(Fatura invoice, double collected);

    // The progress payments: the section's header, the dialog for the project's mode (by
    // hand without unit-price items, else the quantity survey) and the undoable deletion.
    QString hakedisHeader() const;
    QCoro::Task<> showHakedisDialog();
    QCoro::Task<> showManualHakedisDialog();
    QCoro::Task<> showMetrajHakedisDialog();
    void deleteHakedis(Hakedis payment);
    // The unit-price list of the project; the page reads again when it closes.
    void openPozListesi();
    // Copies a template's lines into the project, or the project's lines into a new template.
    QCoro::Task<> uygulaSablon();
    QCoro::Task<> sablonOlarakKaydet();

signals:
    // The two template buttons of the budget card; they show once something answers them.
    void applyTemplateRequested();
    void saveTemplateRequested();

private:
    // After an edit: the stored project replaces the held one, then the page reads again.
    QCoro::Task<> reloadProject();
    void rebuild();
    // The page's sections under its header, from the held values.
    void addSections(QVBoxLayout* column, QWidget* page);
    QWidget* buildHeader(QWidget* parent);
    // In place of the sections when the page never read them: the reason and "Tekrar Dene".
    QWidget* buildReadFailure(QWidget* parent);
    QWidget* buildFinancialSummary(QWidget* parent);
    QWidget* buildMaterialUsage(QWidget* parent);
    QWidget* buildPozRow(QWidget* parent);
    QWidget* buildSiteReports(QWidget* parent);
    QWidget* buildBudgetCard(QWidget* parent);
    QWidget* buildCollectionCard(QWidget* parent);
    QWidget* buildProfitabilityCard(QWidget* parent);
    QWidget* buildDeviationCard(QWidget* parent);
    QWidget* buildReminderCard(QWidget* parent);
    QWidget* buildInvoices(QWidget* parent);
    QWidget* buildHakedisSection(QWidget* parent);
    // Leaves out the budget lines and invoices whose deletion is still pending.
    static void dropPendingDeletions(ProjectPageData& data);
    // The percentage dialog for the margin or VAT; the value (or none) is written at once.
    QCoro::Task<> editYuzde(bool margin);
    // The day-count dialog for `days` of the project, stored by `write`.
    QCoro::Task<> editGunSayisi(const QString& title, std::optional<qint64> Project::*days,
                                qint64 initial,
                                QCoro::Task<Project> (ProjectScreen::*write)(Project));
    // writeProject, then the end reminder for the stored days.
    QCoro::Task<Project> writeReminder(Project changed);
    // Stores a budget line after the stock question; false when that was refused.
    QCoro::Task<bool> saveButceKalemi(ProjeButceKalemi line, bool isNew);
    // Writes, then reads the page again while it is shown.
    template <typename T>
    QCoro::Task<> writeThenLoad(QCoro::Task<T> write)
    {
        return writeThenReload(this, std::move(write), [this] { return load(); });
    }
    // The keys of pending deletions.
    static QString budgetLineKey(qint64 id);
    static QString faturaKey(qint64 id);
    // Takes `record` out of the held `list` at once and deletes it by `deleteStored` once the
    // grace period is over; "Geri Al" puts it back at the end of the list until the next load.
    template <typename T>
    void deleteHeld(QList<T> ProjectPageData::*list, T record, QString (*keyOf)(qint64),
                    QCoro::Task<> (*deleteStored)(qint64), const QString& failed,
                    const QString& done, SnackBar::Duration duration);

    AppState& m_state;
    Project m_project;
    ProjectPageData m_data;
    // On a client the project is the office's: no edit or delete, and none of the sections
    // this machine's file would fill.
    bool m_writable;
    bool m_ownSections;
    // On a client, whose project ids are the office's, none of the money cards, invoices or
    // the reminder card is shown.
    bool m_budgetCards;
    bool m_invoiceCards;
    bool m_reminderCard;
    // On a client the payments, unit-price items and template copies would be this machine's
    // rows under the office's project id.
    bool m_hakedisSection;
    bool m_pozListesi;
    bool m_loading = true;
    // friendlyError's sentence while the page has not read its sections once.
    QString m_readFailure;
    QDate m_today;
    QLabel* m_title = nullptr;
    LoadingStack* m_body;
    QScrollArea* m_scroll;
};

template <typename T>
void ProjectScreen::deleteHeld(QList<T> ProjectPageData::*list, T record, QString (*keyOf)(qint64),
                               QCoro::Task<> (*deleteStored)(qint64), const QString& failed,
                               const QString& done, SnackBar::Duration duration)
{
    const qint64 id = record.id.value_or(0);
    (m_data.*list).removeIf([id](const T& held) { return held.id.value_or(0) == id; });
    rebuild();
    const QPointer<ProjectScreen> self(this);
    UndoableDeletion::schedule(
        this, keyOf(id),
        [id, deleteStored, failed] { DeferredWrite::run(deleteStored(id), failed); }, done,
        [self, list, record] {
            if (self) {
                (self->m_data.*list).append(record);
                self->rebuild();
            }
        },
        duration);
}
