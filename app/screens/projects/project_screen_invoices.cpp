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

namespace {

using namespace ProjectPageParts;

constexpr qint64 kReminderDaysOn = 5;
constexpr qint64 kWarningDaysOn = 14;

}  // namespace

bool ProjectScreen::tahsilatUyarisiAktifMi() const
{
    return ProjectMoneyRules::collectionWarningActive(m_project, m_data.sonTahsilat, Clock::now());
}

QWidget* ProjectScreen::buildReminderCard(QWidget* parent)
{
    const auto& scheme = AppTheme::current().scheme;
    const auto [box, column] = cardColumn(parent, "reminderCard", QMargins(8, 8, 8, 12));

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
    changed.hatirlatmaGunOnce = on ? std::optional<qint64>(kReminderDaysOn) : std::nullopt;
    const bool stored = co_await saveProject(changed);
    if (!stored) {
        if (isStillShown(self)) {
            rebuild();
        }
        co_return;
    }
    co_await awaitWrite(self, ProjectMoneyOperations::scheduleReminder(changed));
}

QCoro::Task<> ProjectScreen::toggleTahsilatUyarisi(bool on)
{
    const QPointer<QWidget> self(this);
    Project changed = m_project;
    changed.tahsilatUyariGunEsigi = on ? std::optional<qint64>(kWarningDaysOn) : std::nullopt;
    const bool stored = co_await saveProject(std::move(changed));
    if (!stored && isStillShown(self)) {
        rebuild();
    }
}

QCoro::Task<> ProjectScreen::editHatirlatmaGunu()
{
    const QPointer<QWidget> self(this);
    const std::optional<qint64> days =
        askDialog<GunSayisiDialog>(this, &GunSayisiDialog::value, QStringLiteral("Kaç gün önce?"),
                                   m_project.hatirlatmaGunOnce.value_or(kReminderDaysOn));
    if (!days) {
        co_return;
    }
    Project changed = m_project;
    changed.hatirlatmaGunOnce = days;
    const bool stored = co_await saveProject(changed);
    if (!stored) {
        co_return;
    }
    co_await awaitWrite(self, ProjectMoneyOperations::scheduleReminder(changed));
}

QCoro::Task<> ProjectScreen::editTahsilatEsigi()
{
    const std::optional<qint64> days = askDialog<GunSayisiDialog>(
        this, &GunSayisiDialog::value, QStringLiteral("Kaç gün hareketsizse?"),
        m_project.tahsilatUyariGunEsigi.value_or(kWarningDaysOn));
    if (!days) {
        co_return;
    }
    Project changed = m_project;
    changed.tahsilatUyariGunEsigi = days;
    co_await saveProject(std::move(changed));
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
        return ProjectMoneyRules::collectedOn(held, invoice.id.value_or(0));
    };
    addRows<Fatura>(
        column, box, invoices,
        {"invoiceRows", QStringLiteral("Henüz fatura kaydı yok."), "noInvoices"},
        [collectedOn, hasCustomer](const Fatura& invoice) {
            return ProjectRowsModel::Row{QStringLiteral("description"),
                                         {},
                                         TurkishFormat::formatMoney(invoice.amount),
                                         dayText(invoice.date) +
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
    const std::optional<Fatura> invoice = askDialog<FaturaDialog>(
        this, &FaturaDialog::record, m_project.id.value_or(0), m_data.hakedisler);
    if (!invoice) {
        co_return;
    }
    co_await writeThenLoad(ProjectMoneyOperations::addFatura(*invoice));
}

QCoro::Task<> ProjectScreen::showTahsilatDialog(Fatura invoice)
{
    const QPointer<QWidget> self(this);
    if (!m_project.customerId) {
        co_return;
    }
    const std::optional<QList<CashBook>> books =
        co_await awaitValue(self, ProjectMoneyOperations::cashBooks());
    if (!books) {
        co_return;
    }
    const auto typed = askDialog<TahsilatDialog>(
        this,
        [](const TahsilatDialog& dialog) {
            return std::tuple(dialog.amount(), dialog.note(), dialog.bookId());
        },
        *books);
    if (!typed) {
        co_return;
    }
    const auto& [amount, note, book] = *typed;
    co_await writeThenLoad(
        ProjectMoneyOperations::addTahsilat(invoice, m_project.customerId, amount, note, book));
}

void ProjectScreen::deleteFatura(Fatura invoice)
{
    deleteHeld(&ProjectPageData::faturalar, std::move(invoice), &faturaKey,
               &ProjectMoneyOperations::deleteFatura, QStringLiteral("Fatura silinemedi"),
               QStringLiteral("Fatura silindi"), SnackBar::Duration::Persistent);
}

QCoro::Task<> ProjectScreen::exportFaturaPdf(Fatura invoice, double collected)
{
    const std::optional<Employee> customer = m_state.employeeById(m_project.customerId);
    const QString customerName = customer ? customer->fullName : QStringLiteral("Müşteri");
    const std::optional<QByteArray> pdf = co_await awaitWithProgress(
        this, QStringLiteral("PDF hazırlanıyor..."), QStringLiteral("PDF oluşturulamadı: "),
        ProjectMoneyOperations::faturaPdf(invoice, customerName, m_project.name, collected));
    if (pdf) {
        PrintService::layoutPdf(*pdf);
    }
}
