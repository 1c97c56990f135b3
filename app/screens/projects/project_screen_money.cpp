/*
 * Draws the budget, collection, profitability and deviation cards, edits the budget lines and
 * percentages, and holds the project write path shared with the invoice and reminder code. Money
 * figures are worked out anew from m_project and m_data on each build, so no total has to be kept
 * in step. Budget line dialogs store the line and then call load(), while percentage dialogs go
 * through writeProject, which stores first, then replaces m_project and rebuilds. The key
 * functions tie a record to its pending deletion, so a deletion and the filter after a read must
 * use the same ones.
 */
#include "screens/projects/project_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMetaMethod>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/project_money_rules.h"
#include "operations/hakedis_operations.h"
#include "operations/project_money_operations.h"
#include "screens/projects/project_money_dialogs.h"
#include "screens/projects/project_page_parts.h"
#include "screens/projects/project_rows_view.h"
#include "services/undo_service.h"
#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/confirm_question.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"
#include "widgets/write_from_dialog.h"

namespace {

using namespace ProjectPageParts;

// Leaves out of `list` the records whose deletion is still pending.
template <typename T>
void dropPending(QList<T>& list, QString (*keyOf)(qint64))
{
    // A record without an id has no key to look up, so it stays in the list.
    list.removeIf([keyOf](const T& record) {
        return record.id && UndoService::isPending(keyOf(*record.id));
    });
}

// A row with a grey label and its percentage chip ("Ayarla" or "%18") that opens its dialog.
void addPercentRow(QVBoxLayout* column, const QString& label, std::optional<double> percent,
                   const char* name, QWidget* parent, std::function<void()> click)
{
    QPushButton* button =
        namedButton(QLatin1String(name), parent, ProjectMoneyRules::percentChip(percent));
    button->setCursor(Qt::PointingHandCursor);
    const QColor primary = AppTheme::current().scheme.primary;
    // The chip's background is the primary colour at 12 percent opacity. It has to be written with
    // HexArgb, because the plain name() leaves the alpha out and would give the full colour, the
    // same as the text.
    const QColor pale = withAlpha(primary, 0.12);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 8px; "
                       "padding: 4px 12px; font-weight: bold; }")
            .arg(primary.name(), pale.name(QColor::HexArgb)));
    // The button is also the context object, so the connection ends with it. A rebuild that
    // replaces the card leaves no old click handler behind.
    QObject::connect(button, &QPushButton::clicked, button, std::move(click));
    auto* row = new QHBoxLayout;
    // The stretch of 1 gives the label all spare width and keeps the chip at the right edge.
    row->addWidget(text(label, nullptr, parent, AppTheme::current().scheme.onSurfaceVariant), 1);
    row->addWidget(button);
    column->addLayout(row);
}

// The card's last line: a bold label and the figure it comes to, large in `color`.
void addBottomLine(QVBoxLayout* column, const QString& label, const char* labelName,
                   const QString& figure, const char* figureName, const QColor& color,
                   QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->addWidget(text(label, labelName, parent, {}, true), 1);
    QLabel* value = text(figure, figureName, parent, color, true, 20);
    // Without wrapping, a long amount keeps to one line and the label gives way instead.
    value->setWordWrap(false);
    row->addWidget(value);
    column->addLayout(row);
}

// Awaits `write` and notes that it ended well, also when the page went meanwhile.
QCoro::Task<> notingStored(QCoro::Task<Project> write, bool& stored)
{
    // If the write throws, the next line is never reached and `stored` keeps its false. The flag
    // is a reference to a local of saveProject, so that coroutine must stay suspended until this
    // one has ended.
    co_await std::move(write);
    stored = true;
}

}  // namespace

ProjeButcePlani ProjectScreen::butcePlani() const
{
    // The budget, collection and deviation cards all call this rather than computing their own
    // plan, so they agree on the same lines, margin and VAT. Both percentages are optional and are
    // passed on as such, leaving the empty case to hesapla.
    return ProjeButceService::hesapla(m_data.butceKalemleri, m_project.karMarjiYuzde,
                                      m_project.kdvYuzde);
}

double ProjectScreen::tahsilEdilenToplam() const
{
    return ProjectMoneyRules::collected(m_data.cariHareketler);
}

double ProjectScreen::gerceklesenMalzemeMaliyeti() const
{
    // Usage records are combined with the stock materials here, which makes this the actual side
    // of the deviation card; the planned side comes from butcePlani().
    return ProjectMoneyRules::usedMaterialCost(m_data.malzemeKullanimi, m_data.stokMalzemeleri);
}

QString ProjectScreen::budgetLineKey(qint64 id)
{
    return QStringLiteral("butce_") + QString::number(id);
}

QString ProjectScreen::faturaKey(qint64 id)
{
    return QStringLiteral("fatura_") + QString::number(id);
}

void ProjectScreen::dropPendingDeletions(ProjectPageData& data)
{
    // Works on the data passed in, not on m_data. Because totals are computed from these same
    // lists, a budget line dropped here also leaves the plan built from that data, not just the
    // visible rows.
    dropPending(data.butceKalemleri, &budgetLineKey);
    dropPending(data.faturalar, &faturaKey);
    dropPending(data.hakedisler, &HakedisOperations::hakedisKey);
    dropPending(data.pozKalemleri, &HakedisOperations::pozKalemiKey);
}

QWidget* ProjectScreen::buildBudgetCard(QWidget* parent)
{
    const auto& scheme = AppTheme::current().scheme;
    // Computed once for the whole card, so the cost, subtotal and customer amount come from one
    // calculation.
    const ProjeButcePlani plan = butcePlani();
    const auto [box, column] = cardColumn(parent, "budgetCard");
    column->addWidget(text(QStringLiteral("Bütçe & Kâr Planı"), "budgetTitle", box, {}, true, 16));
    column->addWidget(
        text(QStringLiteral("Malzemeleri maliyetiyle gir, kâr marjı ve KDV otomatik hesaplansın."),
             "budgetHint", box, scheme.onSurfaceVariant, false, 12));

    // The template buttons answer only once the templates are there to answer them.
    auto* templates = new QHBoxLayout;
    auto* apply = textButton(QStringLiteral("playlist_add"), QStringLiteral("Şablondan Ekle"),
                             "applyTemplateButton", box);
    auto* keep = textButton(QStringLiteral("bookmark_add"), QStringLiteral("Şablon Olarak Kaydet"),
                            "saveTemplateButton", box);
    connect(apply, &QPushButton::clicked, this, &ProjectScreen::applyTemplateRequested);
    connect(keep, &QPushButton::clicked, this, &ProjectScreen::saveTemplateRequested);
    // Connecting the button to the signal above does not count here: that makes the signal a
    // receiver, while this asks whether anyone listens to it. The answer is taken at build time,
    // so a listener connected later shows the button only after a rebuild.
    apply->setVisible(
        isSignalConnected(QMetaMethod::fromSignal(&ProjectScreen::applyTemplateRequested)));
    keep->setVisible(
        isSignalConnected(QMetaMethod::fromSignal(&ProjectScreen::saveTemplateRequested)));
    templates->addWidget(apply);
    templates->addWidget(keep);
    templates->addStretch();
    column->addLayout(templates);

    addRows<ProjeButceKalemi>(
        column, box, m_data.butceKalemleri,
        {"budgetLines", QStringLiteral("Henüz malzeme eklenmedi."), "budgetEmpty"},
        [](const ProjeButceKalemi& line) {
            // The inner trim is for lines without a unit: a quantity text of "3" would otherwise
            // end in a space and leave two before the multiplication sign.
            const QString subtitle =
                QString(quantityText(line.miktar) + QLatin1Char(' ') + line.unit).trimmed() +
                QStringLiteral(" × ") + TurkishFormat::formatMoney(line.birimMaliyet);
            return ProjectRowsModel::Row{
                QStringLiteral("inventory_2"),
                Shade::brown600,
                line.description,
                subtitle.trimmed(),
                TurkishFormat::formatMoney(line.lineCost()),
                {ProjectRowsModel::editAction(), ProjectRowsModel::deleteAction()}};
        },
        {{QStringLiteral("edit"),
          [this](const ProjeButceKalemi& line) { showButceKalemiDialog(line); }},
         {QStringLiteral("delete"),
          [this](const ProjeButceKalemi& line) { deleteButceKalemi(line); }}});
    // The empty argument marks a new line; saveButceKalemi then gives it a creation time.
    addTextButton(column, QStringLiteral("add"), QStringLiteral("Malzeme Ekle"),
                  "addBudgetLineButton", box, [this] { showButceKalemiDialog(std::nullopt); });

    divider(column, box);
    column->addLayout(labelledValue(
        QStringLiteral("Malzeme Maliyeti"),
        text(TurkishFormat::formatMoney(plan.malzemeMaliyeti), "materialCost", box), box));
    addPercentRow(column, QStringLiteral("Kâr Marjı"), m_project.karMarjiYuzde, "marginChip", box,
                  [this] { editKarMarji(); });
    column->addLayout(
        labelledValue(QStringLiteral("Ara Toplam"),
                      text(TurkishFormat::formatMoney(plan.araToplam), "subtotal", box), box));
    addPercentRow(column, QStringLiteral("KDV"), m_project.kdvYuzde, "vatChip", box,
                  [this] { editKdv(); });
    divider(column, box);
    addBottomLine(column, QStringLiteral("Müşteriye Kesilecek Tutar"), "customerAmountLabel",
                  TurkishFormat::formatMoney(plan.musteriTutari), "customerAmount", Shade::green800,
                  box);
    return box;
}

QWidget* ProjectScreen::buildCollectionCard(QWidget* parent)
{
    const auto& scheme = AppTheme::current().scheme;
    // The target side is given both the plan's customer amount and the quote, and the collected
    // side is the total of all account movements, not of one invoice.
    const ProjectMoneyRules::CollectionStatus status = ProjectMoneyRules::collectionStatus(
        butcePlani().musteriTutari, quoteAmount(), tahsilEdilenToplam());
    const auto [box, column] = cardColumn(parent, "collectionCard");
    column->addWidget(
        text(QStringLiteral("Tahsilat Durumu"), "collectionTitle", box, {}, true, 16));
    auto* figures = new QHBoxLayout;
    QLabel* collected =
        text(TurkishFormat::formatMoney(status.collected), "collectedAmount", box, {}, true, 22);
    collected->setWordWrap(false);
    figures->addWidget(collected);
    if (status.hasTarget()) {
        QLabel* target = text(QStringLiteral(" / ") + TurkishFormat::formatMoney(status.target),
                              "collectionTarget", box, scheme.onSurfaceVariant, false, 14);
        target->setWordWrap(false);
        // Bottom alignment lets the smaller target text sit at the foot of the larger collected
        // figure instead of floating at its middle.
        figures->addWidget(target, 0, Qt::AlignBottom);
    }
    figures->addStretch();
    column->addLayout(figures);
    // Fraction, percentage and remainder mean something only against a target, so the card ends
    // here with the collected sum and a hint.
    if (!status.hasTarget()) {
        column->addWidget(text(ProjectMoneyRules::kNoTargetHint, "collectionHint", box,
                               scheme.onSurfaceVariant, false, 12));
        return box;
    }
    column->addWidget(bar(status.fraction, Shade::green800, "collectionBar", box));
    auto* under = new QHBoxLayout;
    under->addWidget(text(status.percentText, "collectionPercent", box, Shade::green800, true, 12),
                     1);
    // The remainder changes from orange to green once the status counts as complete, while the
    // percentage beside it is green throughout.
    QLabel* remaining = text(status.remainingText, "collectionRemaining", box,
                             status.complete ? Shade::green800 : Shade::orange800, true, 12);
    remaining->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    under->addWidget(remaining, 1);
    column->addLayout(under);
    return box;
}

QWidget* ProjectScreen::buildProfitabilityCard(QWidget* parent)
{
    const auto& scheme = AppTheme::current().scheme;
    const ProjectFinancials& f = m_data.financials;
    // Profit is derived from the financials alone. The contract value below is shown for
    // comparison and does not enter the result.
    const ProjectMoneyRules::Profitability result = ProjectMoneyRules::profitability(f);
    const auto [box, column] = cardColumn(parent, "profitabilityCard");
    // Without an accepted quote the row is left out, rather than showing a contract value of zero.
    if (m_data.kabulEdilenTeklif) {
        column->addLayout(
            labelledValue(QStringLiteral("Sözleşme Bedeli"),
                          text(TurkishFormat::formatMoney(m_data.kabulEdilenTeklif->amount),
                               "contractValue", box),
                          box));
    }
    column->addLayout(labelledValue(
        QStringLiteral("Gerçekleşen Gelir"),
        text(TurkishFormat::formatMoney(f.income), "realisedIncome", box, Shade::green800), box));
    column->addLayout(labelledValue(
        QStringLiteral("Toplam Maliyet"),
        text(TurkishFormat::formatMoney(f.expense), "totalCost", box, Shade::red800), box));
    divider(column, box);
    // Breaking even counts as good: a profit of 0 is green, and only a figure below it, such as
    // -250, turns the line and its margin text red.
    const QColor tone = result.profit >= 0 ? Shade::green800 : Shade::red800;
    addBottomLine(column, QStringLiteral("Tahmini Kâr"), nullptr,
                  TurkishFormat::formatMoney(result.profit), "estimatedProfit", tone, box);
    // An empty text means there is no margin to state; skipping it avoids a blank line under the
    // profit.
    if (!result.marginText.isEmpty()) {
        QLabel* margin = text(result.marginText, "profitMargin", box, tone, false, 12);
        margin->setAlignment(Qt::AlignRight);
        column->addWidget(margin);
    }
    // The divider and title belong to the bars, so a project without any costs by category shows
    // neither.
    if (!result.bars.isEmpty()) {
        divider(column, box);
        column->addWidget(text(QStringLiteral("Maliyet Kırılımı (kategoriye göre)"),
                               "costBreakdownTitle", box, scheme.onSurfaceVariant, true, 12));
        for (const ProjectMoneyRules::CategoryBar& item : result.bars) {
            auto* row = new QHBoxLayout;
            // These object names repeat for each category, so a lookup by name finds several
            // widgets and not a particular category.
            row->addWidget(text(item.category, "categoryName", box), 1);
            QLabel* amount = text(TurkishFormat::formatMoney(item.amount), "categoryAmount", box);
            amount->setWordWrap(false);
            row->addWidget(amount);
            column->addLayout(row);
            column->addWidget(bar(item.fill, Shade::red800, "categoryBar", box));
        }
    }
    return box;
}

QWidget* ProjectScreen::buildDeviationCard(QWidget* parent)
{
    // Planned cost goes first and actual cost second; swapping them would report an overrun as a
    // saving. The plan's material cost is used and not the amount billed to the customer, as the
    // other side is a material cost too.
    const ProjectMoneyRules::Deviation result =
        ProjectMoneyRules::deviation(butcePlani().malzemeMaliyeti, gerceklesenMalzemeMaliyeti());
    const QColor tone = result.overPlan() ? Shade::red800 : Shade::green800;
    const auto [box, column] = cardColumn(parent, "deviationCard");
    column->addWidget(text(result.amountText, "deviationAmount", box, tone, true, 22));
    column->addWidget(text(result.sentence, "deviationSentence", box, tone));
    column->addWidget(text(result.detail, "deviationDetail", box,
                           AppTheme::current().scheme.onSurfaceVariant, false, 12));
    return box;
}

QCoro::Task<> ProjectScreen::showButceKalemiDialog(std::optional<ProjeButceKalemi> existing)
{
    // An empty `existing` opens the dialog for a new line. The stock materials are handed over as
    // a list of values, without their map keys.
    auto* dialog = new ButceKalemiDialog(existing, m_data.stokMalzemeleri.values(), this);
    const bool isNew = !existing;
    // False when the stock question was refused: nothing is stored and the dialog goes. A named
    // task: GCC destroys the copies a lambda holds twice inside an awaited call.
    QCoro::Task<std::optional<bool>> asked = writeFromDialog<bool, ProjeButceKalemi>(
        this, dialog, [dialog] { return std::optional(dialog->record()); },
        [this, isNew](ProjeButceKalemi line) { return saveButceKalemi(std::move(line), isNew); });
    const std::optional<bool> stored = co_await std::move(asked);
    // There are three outcomes: empty when no write came about, false when the stock question was
    // refused, true when the line was saved. Only the last changed anything, so only it reloads.
    // The optional must be tested before it is dereferenced.
    if (stored && *stored) {
        co_await load();
    }
}

QCoro::Task<bool> ProjectScreen::saveButceKalemi(ProjeButceKalemi line, bool isNew)
{
    const QPointer<QWidget> self(this);
    // Set for edited lines as well, so a line always ends up under the project whose page is open.
    line.projectId = m_project.id.value_or(0);
    if (isNew) {
        // Only new lines are stamped; an edited one keeps the creation time that came with the
        // dialog's record.
        line.createdAt = Clock::nowMs();
    }
    // A line typed in without a stock material has nothing to compare with and is saved without a
    // question.
    if (line.stokMalzemeId) {
        const bool go = co_await confirmStokYeterliligi(*line.stokMalzemeId, line.miktar);
        // The question can stay open for long. If the page went meanwhile, the line is not stored,
        // and as nothing has been written yet there is nothing to undo.
        if (!go || !isStillShown(self)) {
            co_return false;
        }
    }
    co_await ProjectMoneyOperations::saveButceKalemi(line);
    co_return true;
}

QCoro::Task<bool> ProjectScreen::confirmStokYeterliligi(qint64 malzemeId, double requested)
{
    const QPointer<QWidget> self(this);
    const std::optional<StokRezervasyonSonucu> result = co_await awaitValue(
        self,
        ProjectMoneyOperations::stokYeterliligi(malzemeId, m_project.id.value_or(0), requested));
    // Two cases share this exit. A failed read gives false, so an unchecked line is not saved; a
    // sufficient stock gives true without asking.
    if (!result || result->yeterli()) {
        co_return result.has_value();
    }
    // Looked up with constFind because the material may be missing from the loaded map. The
    // question is then asked with an empty name instead of being dropped.
    const auto material = m_data.stokMalzemeleri.constFind(malzemeId);
    const QString name = material == m_data.stokMalzemeleri.cend() ? QString() : material->name;
    // A shortage warns but does not forbid: accepting with "Yine de ekle" returns true and the
    // line is saved with the full requested quantity.
    co_return confirmQuestion(this, QStringLiteral("Depoda yeterli malzeme yok"),
                              ProjectMoneyRules::stockShortfallText(
                                  name, result->onHand, result->plannedElsewhere, requested),
                              QStringLiteral("Yine de ekle"));
}

void ProjectScreen::deleteButceKalemi(ProjeButceKalemi line)
{
    // The record is moved in because this method owns its copy; the row it came from may vanish as
    // soon as the list is redrawn.
    deleteHeld(&ProjectPageData::butceKalemleri, std::move(line), &budgetLineKey,
               &ProjectMoneyOperations::deleteButceKalemi, QStringLiteral("Malzeme silinemedi"),
               QStringLiteral("Malzeme silindi"), SnackBar::Duration::Persistent);
}

QCoro::Task<> ProjectScreen::editKarMarji()
{
    // True selects the margin and false the VAT, for the dialog's title, its starting value and
    // the field that is written.
    co_await editYuzde(true);
}

QCoro::Task<> ProjectScreen::editKdv()
{
    co_await editYuzde(false);
}

QCoro::Task<> ProjectScreen::editYuzde(bool margin)
{
    auto* dialog = new YuzdeDialog(margin ? QStringLiteral("Kâr Marjı") : QStringLiteral("KDV"),
                                   margin ? m_project.karMarjiYuzde : m_project.kdvYuzde, this);
    // The dialog's empty value clears the percentage: it is an answer of its own.
    using Percent = std::optional<double>;
    // A named task: GCC destroys the copies a lambda holds twice inside an awaited call.
    QCoro::Task<std::optional<Project>> asked = writeFromDialog<Project, Percent>(
        this, dialog, [dialog] { return std::optional<Percent>(dialog->value()); },
        [this, margin](Percent value) {
            // The conditional below yields the field itself, so just one of the two percentages in
            // the copy is overwritten. An empty answer is stored as empty: clearing an 18 leaves
            // no percentage, which is not the same as storing 0.
            Project changed = m_project;
            (margin ? changed.karMarjiYuzde : changed.kdvYuzde) = value;
            return writeProject(std::move(changed));
        });
    co_await std::move(asked);
}

QCoro::Task<Project> ProjectScreen::writeProject(Project changed)
{
    const QPointer<QWidget> self(this);
    // An exception here leaves the coroutine before m_project is touched, so the page keeps
    // showing what is really stored and the caller learns of the failure.
    co_await ProjectMoneyOperations::saveProject(changed);
    // The store counts even if the page went during it; only the members and widgets are then left
    // alone.
    if (isStillShown(self)) {
        // Must come before rebuild(), which draws the cards from m_project and would otherwise
        // show the old values.
        m_project = changed;
        rebuild();
    }
    // Returned whether or not the page is still there, so writeReminder and the dialogs get the
    // project that was stored.
    co_return changed;
}

QCoro::Task<bool> ProjectScreen::saveProject(Project changed)
{
    // Starts as false, and only notingStored sets it, after the write has ended well.
    bool stored = false;
    // For callers without a dialog, such as the two switches: they get the outcome as a bool and
    // can draw the switch back. Dialogs call writeProject directly instead, where a failure
    // reaches writeFromDialog as an exception.
    co_await awaitWrite(this, notingStored(writeProject(std::move(changed)), stored));
    co_return stored;
}
