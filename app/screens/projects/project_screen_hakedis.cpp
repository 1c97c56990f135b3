/*
 * Draws the progress payments of a project, adds and deletes them, and opens the unit-price list
 * and the template copies. Whether the project has unit-price items decides between typing a
 * payment by hand and calculating it from a survey. Additions are stored first and then shown
 * through load(), while a deletion leaves the held list at once and is stored later. Applying a
 * template changes the project and reloads the page; saving one only reads the held lines.
 */
#include "screens/projects/project_screen.h"

#include <QHBoxLayout>
#include <QLabel>

#include "modules/business_type_service.h"
#include "operations/hakedis_operations.h"
#include "operations/proje_sablon_operations.h"
#include "screens/projects/hakedis_dialogs.h"
#include "screens/projects/poz_listesi_screen.h"
#include "screens/projects/proje_sablon_dialogs.h"
#include "screens/projects/project_page_parts.h"
#include "screens/projects/project_rows_view.h"
#include "screens/teklif/teklif_editor.h"
#include "theme/app_theme.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/push_then_reload.h"
#include "widgets/snack_bar.h"
#include "widgets/tap_row.h"
#include "widgets/write_feedback.h"
#include "widgets/write_from_dialog.h"

using namespace ProjectPageParts;

// No quote and a quote of 0 are different answers here; callers that need a positive amount have
// to test for it themselves.
std::optional<double> ProjectScreen::quoteAmount() const
{
    if (!m_data.kabulEdilenTeklif) {
        return std::nullopt;
    }
    return m_data.kabulEdilenTeklif->amount;
}

// Computed from the held list at each call, so the header follows a payment that was just removed
// or put back without waiting for a read.
QString ProjectScreen::hakedisHeader() const
{
    return HakedisMetrajService::headerText(m_data.hakedisler, quoteAmount());
}

QWidget* ProjectScreen::buildHakedisSection(QWidget* parent)
{
    const auto& scheme = AppTheme::current().scheme;
    const auto [box, column] = section(parent, "hakedisSection");

    // Against an accepted quote the header opens it; the count form does nothing.
    const std::optional<double> quote = quoteAmount();
    // Having a quote is not enough: one with an amount of 0 leaves the header as plain text,
    // without the chevron and without a click.
    const bool opensQuote = quote && Money::kurus(*quote) > 0;
    auto* header = new TapRow(box);
    header->setObjectName(QStringLiteral("hakedisHeaderTap"));
    header->setTappable(opensQuote);
    QHBoxLayout* headerLine = paddedRow(header, QMargins(0, 12, 0, 4));
    QLabel* title = heading(hakedisHeader(), "hakedisHeader", header);
    // The title wraps and takes the spare width, so a long header grows downwards and leaves the
    // chevron its place at the end of the line.
    title->setWordWrap(true);
    headerLine->addWidget(title, 1);
    if (opensQuote) {
        headerLine->addWidget(
            iconOnlyLabel(QStringLiteral("chevron_right"), scheme.onSurfaceVariant, 20, header));
        // The quote is captured as a copy, since a later load() replaces m_data while the header
        // may still be clicked. After the editor closes the page reads again, because the header
        // depends on the amount.
        connect(header, &TapRow::clicked, this, [this, teklif = *m_data.kabulEdilenTeklif] {
            pushThenReload(this, new TeklifEditor(m_state, teklif), [this] { load(); });
        });
    }
    column->addWidget(header);

    // The first function turns a payment into a row and holds the colour by value. The second gets
    // a reference to a payment, but deleteHakedis() takes its own copy, which it needs because the
    // held entry is removed before the deletion is scheduled.
    addRows<Hakedis>(
        column, box, m_data.hakedisler,
        {"hakedisRows", QStringLiteral("Henüz hakediş kaydı yok."), "noHakedis"},
        [primary = scheme.primary](const Hakedis& payment) {
            return ProjectRowsModel::Row{QStringLiteral("receipt"),
                                         primary,
                                         TurkishFormat::formatMoney(payment.amount),
                                         TurkishFormat::formatShortDateMs(payment.date),
                                         {},
                                         {ProjectRowsModel::deleteAction()}};
        },
        {{QStringLiteral("delete"), [this](const Hakedis& payment) { deleteHakedis(payment); }}});
    addTextButton(column, QStringLiteral("add"), QStringLiteral("Hakediş Ekle"), "addHakedisButton",
                  box, [this] { showHakedisDialog(); });
    return box;
}

// Chooses by the held items, so a change to the unit-price list counts only after the page has
// been read again.
QCoro::Task<> ProjectScreen::showHakedisDialog()
{
    if (m_data.pozKalemleri.isEmpty()) {
        co_await showManualHakedisDialog();
    } else {
        co_await showMetrajHakedisDialog();
    }
}

QCoro::Task<> ProjectScreen::showManualHakedisDialog()
{
    auto* dialog = new HakedisDialog(m_project.id.value_or(0), this);
    // The record is wrapped in an optional that is never empty, so a confirmed dialog always leads
    // to a write; addHakedis stores it and load() then shows it.
    co_await writeFromDialogThenReload<Hakedis, Hakedis>(
        this, dialog, [dialog] { return std::optional(dialog->record()); },
        &HakedisOperations::addHakedis, [this] { return load(); });
}

QCoro::Task<> ProjectScreen::showMetrajHakedisDialog()
{
    const QPointer<QWidget> self(this);
    const qint64 projectId = m_project.id.value_or(0);
    // Copied before the wait, because a load() finishing meanwhile may replace m_data. The dialog
    // and the later write must work on the same items.
    const QList<PozKalemi> items = m_data.pozKalemleri;
    const std::optional<HakedisOperations::MetrajBaseline> read =
        co_await awaitValue(self, HakedisOperations::metrajBaseline(projectId, m_data.hakedisler));
    // Without a baseline there is nothing to measure the survey against, so no dialog opens. The
    // check also stands before `this` is used as the dialog's parent.
    if (!read) {
        co_return;
    }
    const HakedisOperations::MetrajBaseline baseline = *read;
    auto* dialog = new MetrajHakedisDialog(projectId, items, baseline, this);
    using Typed = std::pair<Hakedis, CumulativeMap>;
    // A named task: GCC destroys the copies a lambda holds twice inside an awaited call.
    QCoro::Task<> asked = writeFromDialogThenReload<Hakedis, Typed>(
        this, dialog,
        [dialog] { return std::optional(Typed(dialog->record(), dialog->current())); },
        [items, baseline](const Typed& typed) {
            // Gets the same items and baseline the dialog was given, so the stored payment rests
            // on the figures the user saw and not on a later reading.
            return HakedisOperations::addMetrajHakedis(typed.first, items, baseline, typed.second);
        },
        [this] { return load(); });
    co_await std::move(asked);
}

void ProjectScreen::deleteHakedis(Hakedis payment)
{
    // deleteHeld() removes the payment and redraws first, so the header's figures change at once.
    // The stored row goes only when the undo period is over; the first text is for a failure at
    // that point, the second for the undo message.
    deleteHeld(&ProjectPageData::hakedisler, std::move(payment), &HakedisOperations::hakedisKey,
               &HakedisOperations::deleteHakedis, QStringLiteral("Hakediş silinemedi"),
               QStringLiteral("Hakediş silindi"), SnackBar::Duration::Timed);
}

void ProjectScreen::openPozListesi()
{
    // The page reads again on return because the items decide both the text of the row and which
    // payment dialog opens.
    if (m_pozListesi) {
        pushThenReload(this, new PozListesiScreen(m_project.id.value_or(0), m_project.name),
                       [this] { load(); });
    }
}

QCoro::Task<> ProjectScreen::uygulaSablon()
{
    const QPointer<QWidget> self(this);
    const std::optional<QList<ProjeSablonu>> templates =
        co_await awaitValue(self, ProjeSablonOperations::sablonlar(std::nullopt));
    // No value means the read gave nothing to go on, and the method ends quietly; an empty list is
    // a real answer and gets a message saying where templates are made.
    if (!templates) {
        co_return;
    }
    if (templates->isEmpty()) {
        SnackBar::show(this, QStringLiteral("Henüz hiç Proje Şablonu yok — Program Yönetimi > "
                                            "Proje Şablonları'ndan ekleyebilirsin."));
        co_return;
    }
    const std::optional<ProjeSablonu> chosen = askDialog<SablondanEkleDialog>(
        this, &SablondanEkleDialog::chosen, *templates, BusinessTypeService::current());
    // Covers a closed dialog as well as a template without an id, which could not be looked up for
    // copying.
    if (!chosen || !chosen->id) {
        co_return;
    }
    // The lines are written to storage and not to m_data, so the page has to be read again to show
    // them.
    co_await writeThenLoad(
        ProjeSablonOperations::applyToProject(*chosen->id, m_project.id.value_or(0)));
}

QCoro::Task<> ProjectScreen::sablonOlarakKaydet()
{
    const QPointer<QWidget> self(this);
    // Either kind of line is enough: a project with only unit-price items can be saved as a
    // template too.
    if (m_data.butceKalemleri.isEmpty() && m_data.pozKalemleri.isEmpty()) {
        SnackBar::show(this, QStringLiteral("Önce en az bir malzeme ya da poz kalemi ekleyin."));
        co_return;
    }
    // Starts with the project's name as a suggestion and with the current business type, or insaat
    // when none is set.
    auto* dialog =
        new ProjeSablonDialog(QStringLiteral("Şablon Olarak Kaydet"), m_project.name,
                              BusinessTypeService::current().value_or(BusinessType::insaat), this);
    // An empty name stores nothing, without a word. A named task: GCC destroys the copies a
    // lambda holds twice inside an awaited call.
    QCoro::Task<std::optional<ProjeSablonu>> asked =
        writeFromDialog<ProjeSablonu, std::pair<QString, BusinessType>>(
            self, dialog,
            [dialog] {
                return dialog->name().isEmpty() ? std::nullopt : std::optional(dialog->answer());
            },
            [budget = m_data.butceKalemleri, items = m_data.pozKalemleri](const auto& typed) {
                // Both lists were copied when the dialog was set up, so a reload while it is open
                // does not change what the template receives.
                return ProjeSablonOperations::saveProjectAsSablon(typed.first, typed.second, budget,
                                                                  items);
            });
    const std::optional<ProjeSablonu> saved = co_await std::move(asked);
    // Empty when nothing was stored, for instance after an empty name. The message quotes the name
    // from the returned template, and no reload follows because the project itself has not
    // changed.
    if (saved) {
        SnackBar::show(
            this, QLatin1Char('"') + saved->ad + QStringLiteral("\" şablon olarak kaydedildi."));
    }
}
