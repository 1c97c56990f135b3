/*
 * Draws the project page's reminder card and invoice section and runs what their switches and
 * buttons start. Both are built from m_project and m_data as they stand at that moment, so a
 * change becomes visible only through a rebuild or a reload. Settings handlers copy m_project,
 * alter one field and send the copy through saveProject or writeProject, which replace m_project
 * only after the store succeeded. Invoice and collection dialogs write through
 * ProjectMoneyOperations and then call load(). The handlers are coroutines, so the page may be
 * gone by the time one resumes.
 */
#include "screens/projects/project_screen.h"

#include <QCheckBox>
#include <QLabel>

#include "engine/project_money_rules.h"
#include "operations/project_money_operations.h"
#include "providers/app_state.h"
#include "screens/projects/project_money_dialogs.h"
#include "screens/projects/project_page_parts.h"
#include "screens/projects/project_rows_view.h"
#include "services/ui/print_service.h"
#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/progress_work.h"
#include "widgets/settings_row.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/write_feedback.h"
#include "widgets/write_from_dialog.h"

namespace {

using namespace ProjectPageParts;

// Used when a switch is turned on, and as the day dialog's starting value when the project holds
// none.
constexpr qint64 kReminderDaysOn = 5;
constexpr qint64 kWarningDaysOn = 14;

}  // namespace

// Judged against the clock while the card is being built, so an open page does not start showing
// the warning by itself when the threshold passes; the next rebuild does.
bool ProjectScreen::tahsilatUyarisiAktifMi() const
{
    return ProjectMoneyRules::collectionWarningActive(m_project, m_data.sonTahsilat, Clock::now());
}

QWidget* ProjectScreen::buildReminderCard(QWidget* parent)
{
    const auto& scheme = AppTheme::current().scheme;
    const auto [box, column] = cardColumn(parent, "reminderCard", QMargins(8, 8, 8, 12));

    // The optional doubles as the switch state: a held number means on and supplies the days in
    // the label, an empty one means off. Dereferencing it in the label is allowed only because
    // reminderOn is tested first.
    const bool reminderOn = m_project.hatirlatmaGunOnce.has_value();
    auto* reminder = new SettingsRow(
        QStringLiteral("alarm"),
        reminderOn ? QStringLiteral("Bitişe %1 gün kala bildir").arg(*m_project.hatirlatmaGunOnce)
                   : QStringLiteral("Bitişe yaklaşınca bildir"),
        QString(), SettingsRow::Trailing::Switch, box);
    reminder->setObjectName(QStringLiteral("reminderRow"));
    reminder->setChecked(reminderOn);
    // Without an end date there is nothing to count back from.
    reminder->switchBox()->setEnabled(m_project.endDate.has_value());
    // Connected after setChecked, so putting the switch into its initial state cannot reach the
    // handler and store the project again.
    connect(reminder, &SettingsRow::toggled, this, [this](bool on) { toggleHatirlatma(on); });
    column->addWidget(reminder);
    if (!m_project.endDate) {
        QLabel* hint = text(QStringLiteral("Bildirim için önce bitiş tarihi girin."),
                            "reminderHint", box, scheme.onSurfaceVariant, false, 12);
        hint->setContentsMargins(12, 0, 12, 0);
        column->addWidget(hint);
    }
    if (reminderOn) {
        addTextButton(column, QStringLiteral("edit_calendar"),
                      QStringLiteral("Gün sayısını değiştir"), "reminderDaysButton", box,
                      [this] { editHatirlatmaGunu(); });
    }
    divider(column, box);

    const bool warningOn = m_project.tahsilatUyariGunEsigi.has_value();
    auto* warning =
        new SettingsRow(QStringLiteral("payments"),
                        warningOn ? QStringLiteral("Tahsilat %1 gündür hareketsizse uyar")
                                        .arg(*m_project.tahsilatUyariGunEsigi)
                                  : QStringLiteral("Tahsilat uzun süre hareketsizse uyar"),
                        QString(), SettingsRow::Trailing::Switch, box);
    warning->setObjectName(QStringLiteral("collectionWarningRow"));
    warning->setChecked(warningOn);
    connect(warning, &SettingsRow::toggled, this, [this](bool on) { toggleTahsilatUyarisi(on); });
    column->addWidget(warning);
    if (warningOn) {
        addTextButton(column, QStringLiteral("edit_calendar"),
                      QStringLiteral("Gün sayısını değiştir"), "collectionDaysButton", box,
                      [this] { editTahsilatEsigi(); });
        // The switch only says that watching is on; this extra line appears when the last
        // collection is actually old enough for the rules to warn.
        if (tahsilatUyarisiAktifMi()) {
            QLabel* line = text(ProjectMoneyRules::collectionWarningText(m_data.sonTahsilat),
                                "collectionWarning", box, Shade::orange800, true, 13);
            line->setContentsMargins(12, 0, 12, 0);
            column->addWidget(line);
        }
    }
    return box;
}

QCoro::Task<> ProjectScreen::toggleHatirlatma(bool on)
{
    const QPointer<QWidget> self(this);
    Project changed = m_project;
    // Switching off drops the chosen number of days. A project set to 12 that is switched off and
    // on again comes back with 5.
    changed.hatirlatmaGunOnce = on ? std::optional<qint64>(kReminderDaysOn) : std::nullopt;
    // Passed as a copy, not moved, because the reminder below is scheduled from the same changed
    // project.
    const bool stored = co_await saveProject(changed);
    if (!stored) {
        if (isStillShown(self)) {
            // The switch has already flipped on screen while m_project kept its old value;
            // rebuilding draws it back to what is stored.
            rebuild();
        }
        co_return;
    }
    // Reached only with a stored project, and run for switching off as well, where `changed`
    // carries no days. There is no check that the page is still shown, since the reminder belongs
    // to the project and not to the page.
    co_await awaitWrite(self, ProjectMoneyOperations::scheduleReminder(changed));
}

QCoro::Task<> ProjectScreen::toggleTahsilatUyarisi(bool on)
{
    const QPointer<QWidget> self(this);
    Project changed = m_project;
    changed.tahsilatUyariGunEsigi = on ? std::optional<qint64>(kWarningDaysOn) : std::nullopt;
    const bool stored = co_await saveProject(std::move(changed));
    // Only the failure needs handling here: on success writeProject has already taken over the
    // project and redrawn the page.
    if (!stored && isStillShown(self)) {
        rebuild();
    }
}

QCoro::Task<> ProjectScreen::editHatirlatmaGunu()
{
    // The field and the writer travel as member pointers, so one dialog routine serves both
    // settings. This one needs writeReminder, because a new number of days also moves the
    // reminder.
    co_await editGunSayisi(QStringLiteral("Kaç gün önce?"), &Project::hatirlatmaGunOnce,
                           kReminderDaysOn, &ProjectScreen::writeReminder);
}

QCoro::Task<> ProjectScreen::editTahsilatEsigi()
{
    co_await editGunSayisi(QStringLiteral("Kaç gün hareketsizse?"), &Project::tahsilatUyariGunEsigi,
                           kWarningDaysOn, &ProjectScreen::writeProject);
}

QCoro::Task<Project> ProjectScreen::writeReminder(Project changed)
{
    // Storing comes first: if it throws, the next line is skipped and no reminder is scheduled for
    // days that were never saved.
    co_await writeProject(changed);
    co_await ProjectMoneyOperations::scheduleReminder(changed);
    co_return changed;
}

QCoro::Task<> ProjectScreen::editGunSayisi(const QString& title,
                                           std::optional<qint64> Project::*days, qint64 initial,
                                           QCoro::Task<Project> (ProjectScreen::*write)(Project))
{
    auto* dialog = new GunSayisiDialog(title, (m_project.*days).value_or(initial), this);
    // A named task: GCC destroys the copies a lambda holds twice inside an awaited call.
    QCoro::Task<std::optional<Project>> asked = writeFromDialog<Project, qint64>(
        this, dialog, [dialog] { return dialog->value(); },
        [this, days, write](qint64 typed) {
            // m_project is copied when the answer is written, not when the dialog opens, so a
            // change made to it in between is kept and only the one field differs.
            Project changed = m_project;
            changed.*days = typed;
            return (this->*write)(std::move(changed));
        });
    // The returned project is not needed, because the writer has already put it into m_project and
    // rebuilt the page.
    co_await std::move(asked);
}

QWidget* ProjectScreen::buildInvoices(QWidget* parent)
{
    const auto& scheme = AppTheme::current().scheme;
    const auto [box, column] = section(parent, "invoiceSection");
    const QList<Fatura> invoices = m_data.faturalar;
    column->addWidget(
        heading(QStringLiteral("Fatura (%1)").arg(invoices.size()), "invoicesHeading", box));
    const bool hasCustomer = m_project.customerId.has_value();
    // What was collected on an invoice when the page was drawn.
    const auto collectedOn = [held = m_data.cariHareketler](const Fatura& invoice) {
        // The lambda owns its copy of the movements, so it stays usable after m_data is replaced.
        // The PDF therefore states the same collected sum as the row it was opened from.
        return ProjectMoneyRules::collectedOn(held, invoice.id.value_or(0));
    };
    addRows<Fatura>(
        column, box, invoices,
        {"invoiceRows", QStringLiteral("Henüz fatura kaydı yok."), "noInvoices"},
        [collectedOn, hasCustomer](const Fatura& invoice) {
            // The action names link a row to the handlers below: "pdf" and "collect" must be
            // spelled alike in both places. Without a customer the collect action is passed false,
            // and the hint under the list says why.
            return ProjectRowsModel::Row{QStringLiteral("description"),
                                         {},
                                         TurkishFormat::formatMoney(invoice.amount),
                                         TurkishFormat::formatShortDateMs(invoice.date) +
                                             QStringLiteral(" · Tahsil edilen: ") +
                                             TurkishFormat::formatMoney(collectedOn(invoice)),
                                         {},
                                         {{QStringLiteral("pdf"), QStringLiteral("picture_as_pdf"),
                                           QStringLiteral("PDF Olarak Aç")},
                                          {QStringLiteral("collect"), QStringLiteral("payments"),
                                           QStringLiteral("Tahsilat Ekle"), hasCustomer},
                                          ProjectRowsModel::deleteAction()}};
        },
        {{QStringLiteral("pdf"),
          [this, collectedOn](const Fatura& invoice) {
              // The task is not awaited, so the handler returns at the first suspension. The
              // coroutines started from these rows take the invoice by value for that reason; a
              // reference could outlive the row's record.
              exportFaturaPdf(invoice, collectedOn(invoice));
          }},
         {QStringLiteral("collect"),
          [this](const Fatura& invoice) { showTahsilatDialog(invoice); }},
         {QStringLiteral("delete"), [this](const Fatura& invoice) { deleteFatura(invoice); }}});
    if (!hasCustomer) {
        column->addWidget(text(QStringLiteral("Tahsilat girmek için önce projeye müşteri ata."),
                               "noCustomerHint", box, scheme.onSurfaceVariant, false, 12));
    }
    addTextButton(column, QStringLiteral("receipt_long"), QStringLiteral("Fatura Ekle"),
                  "addInvoiceButton", box, [this] { showFaturaDialog(); });
    return box;
}

QCoro::Task<> ProjectScreen::showFaturaDialog()
{
    auto* dialog = new FaturaDialog(m_project.id.value_or(0), m_data.hakedisler, this);
    co_await writeFromDialogThenReload<Fatura, Fatura>(
        this, dialog, [dialog] { return std::optional(dialog->record()); },
        &ProjectMoneyOperations::addFatura, [this] { return load(); });
}

QCoro::Task<> ProjectScreen::showTahsilatDialog(Fatura invoice)
{
    const QPointer<QWidget> self(this);
    // Checked again although the row action already depends on it, because the write below hands
    // this customer on.
    if (!m_project.customerId) {
        co_return;
    }
    const std::optional<QList<CashBook>> books =
        co_await awaitValue(self, readBeforeAsking(self, ProjectMoneyOperations::cashBooks()));
    // This tests whether the books could be read, not whether there are some: an empty list still
    // opens the dialog.
    if (!books) {
        co_return;
    }
    auto* dialog = new TahsilatDialog(*books, this);
    using Typed = std::tuple<double, QString, std::optional<qint64>>;
    // A named task: GCC destroys the copies a lambda holds twice inside an awaited call.
    QCoro::Task<bool> asked = writeFromDialog<Typed>(
        self, dialog,
        [dialog] {
            // The order amount, note, book must match the unpacking below. The book is optional,
            // so a collection can be entered without one.
            return std::optional(Typed(dialog->amount(), dialog->note(), dialog->bookId()));
        },
        [invoice, customer = m_project.customerId](const Typed& typed) {
            // The customer was captured when the dialog opened, so the collection goes to that one
            // even if m_project changes before the answer.
            const auto& [amount, note, book] = typed;
            return ProjectMoneyOperations::addTahsilat(invoice, customer, amount, note, book);
        });
    const bool stored = co_await std::move(asked);
    if (stored) {
        co_await load();
    }
}

void ProjectScreen::deleteFatura(Fatura invoice)
{
    // faturaKey must be the function dropPendingDeletions uses too; with another key, a reload
    // would bring back an invoice whose deletion is still pending.
    deleteHeld(&ProjectPageData::faturalar, std::move(invoice), &faturaKey,
               &ProjectMoneyOperations::deleteFatura, QStringLiteral("Fatura silinemedi"),
               QStringLiteral("Fatura silindi"), SnackBar::Duration::Persistent);
}

QCoro::Task<> ProjectScreen::exportFaturaPdf(Fatura invoice, double collected)
{
    // Without the persons the invoice would name "Müşteri" instead of the project's customer.
    if (const std::optional<QString> unread = m_state.personsUnread();
        unread && m_project.customerId) {
        // Stops only when a customer is set. A project without one has no name to lose and goes on
        // with the general word.
        SnackBar::show(this, QStringLiteral("PDF oluşturulamadı: ") + *unread);
        co_return;
    }
    const std::optional<Employee> customer = m_state.employeeById(m_project.customerId);
    // Also covers an id that matches no person in the loaded list.
    const QString customerName = customer ? customer->fullName : QStringLiteral("Müşteri");
    const std::optional<QByteArray> pdf = co_await awaitWithProgress(
        this, QStringLiteral("PDF hazırlanıyor..."), QStringLiteral("PDF oluşturulamadı: "),
        ProjectMoneyOperations::faturaPdf(invoice, customerName, m_project.name, collected));
    // Empty when the PDF could not be made; then nothing is handed to the print service.
    if (pdf) {
        PrintService::layoutPdf(*pdf);
    }
}
