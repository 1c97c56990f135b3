/*
 * Shows how each person stands with the tracked document types, a summary above the list, and
 * saves a PDF report of the same persons. The constructor puts a hint and the content into one
 * LoadingStack, hands StatePageRead the function that reads again, and starts the first read.
 * reload shows the hint when no type is tracked; otherwise it gives StatePageRead a read and a
 * function that puts the rows into the summary and the model. report does not use the rows on show
 * but takes the employees from the app state anew.
 */
#include "screens/documents/denetim_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/category_store.h"
#include "operations/audit_operations.h"
#include "operations/client_offers.h"
#include "providers/app_state.h"
#include "screens/documents/audit_card_delegate.h"
#include "theme/app_theme.h"
#include "utils/turkish_format.h"
#include "widgets/audit_row_model.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/loading_stack.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/pdf_ready_sheet.h"
#include "widgets/progress_work.h"
#include "widgets/record_list_view.h"
#include "widgets/rounded_panel.h"
#include "widgets/snack_bar.h"
#include "widgets/state_page_read.h"
#include "widgets/text_colour.h"
#include "widgets/text_column.h"

namespace {

const QString kNoTrackedHint = QStringLiteral(
    "Denetim modu için önce hangi belgelerin zorunlu olduğunu seç: Ayarlar → Belge Türleri → "
    "ilgili türde \"takip et\"i aç.");

}  // namespace

DenetimScreen::DenetimScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Denetim Modu"), parent), m_state(state)
{
    setObjectName(QStringLiteral("denetimScreen"));
    const AppThemeData& theme = AppTheme::current();

    QHBoxLayout* head =
        moduleSubtitleRow(QStringLiteral("İSG müfettiş ziyaretine hazırlık görünümü"), this);
    body()->addLayout(head);
    m_reportButton =
        headToolButton(QStringLiteral("auditReportButton"), QStringLiteral("picture_as_pdf"),
                       QStringLiteral("Denetim PDF"), this);
    // Hidden where the report is not offered; the button and its connection exist all the same, so
    // reportButton() is not null.
    m_reportButton->setVisible(ClientOffers::offers(QStringLiteral("denetim.rapor")));
    connect(m_reportButton, &QToolButton::clicked, this, [this] { report(); });
    head->addWidget(m_reportButton);

    // Holds the two pages reload chooses between: the hint for no tracked types, and the content
    // with summary and list.
    m_stack = new LoadingStack(this);
    m_hint = centredMessage(kNoTrackedHint, QStringLiteral("auditHint"), m_stack);
    m_stack->addWidget(m_hint);

    m_content = new QWidget(m_stack);
    auto* column = paddedColumn(m_content, {16, 8, 16, 0}, 8);
    m_summary = roundedPanel(m_content, QStringLiteral("auditSummary"),
                             theme.scheme.primaryContainer.name());
    auto* summaryRow = paddedRow(m_summary, {16, 12, 16, 12}, 14);
    summaryRow->addWidget(
        iconOnlyLabel(QStringLiteral("checklist"), theme.scheme.onPrimaryContainer, 28, m_summary));
    QVBoxLayout* texts = addTextColumn(summaryRow);
    m_summaryTitle =
        namedLabel(QStringLiteral("auditSummaryTitle"), theme.font(16, 700), m_summary);
    setTextColour(m_summaryTitle, theme.scheme.onPrimaryContainer);
    texts->addWidget(m_summaryTitle);
    m_summarySubtitle = wrappedLabel(QString(), m_summary, QStringLiteral("auditSummarySubtitle"));
    setTextColour(m_summarySubtitle, theme.scheme.onPrimaryContainer);
    texts->addWidget(m_summarySubtitle);
    column->addWidget(m_summary);

    m_rows = new AuditRowModel(this);
    m_list = new RecordListView(m_content);
    m_list->setObjectName(QStringLiteral("auditList"));
    m_list->setModel(m_rows);
    m_list->setItemDelegate(new AuditCardDelegate(m_list));
    // Every card has one line per tracked type, so all are of one height.
    m_list->setUniformItemSizes(true);
    seeThroughList(m_list);
    column->addWidget(m_list, 1);
    m_stack->addWidget(m_content);
    body()->addWidget(m_stack, 1);

    // Needs the stack built above and must exist before reload, isLoading or errorText is called,
    // as all three go through it.
    m_read = new StatePageRead(m_state, this, m_stack, QStringLiteral("auditError"),
                               [this] { reload(); });
    // Without the persons every count would read "0 / 0 kişi tam".
    m_read->setStateUnread([this] { return m_state.personsUnread(); });
    // Comes last: reload runs at once up to its first wait and uses the hint, the rows, the
    // content and the read.
    reload();
}

bool DenetimScreen::isLoading() const
{
    return m_read->isLoading();
}

QString DenetimScreen::errorText() const
{
    return m_read->errorText();
}

QCoro::Task<> DenetimScreen::reload()
{
    // Asked at every reload rather than kept, since the tracked types can change while this page
    // exists.
    const QStringList tracked = CategoryStore::trackedNames();
    if (tracked.isEmpty()) {
        // Nothing is read: the list is not built at all.
        m_rows->setRows({});
        // The rows were emptied first, so no old cards remain, and the next read with tracked
        // types again finds a row count of 0, as the first one did.
        m_read->showInstead(m_hint);
        co_return;
    }
    co_await m_read->run<QList<ComplianceRow>>(
        [this] { return AuditOperations::rows(m_state.employees()); },
        [this](QList<ComplianceRow> rows) {
            // A person counts as complete only when the whole row is good: 9 such rows out of 12
            // read "9 / 12 kişi tam".
            int complete = 0;
            for (const ComplianceRow& row : rows) {
                complete += row.allGood() ? 1 : 0;
            }
            m_summaryTitle->setText(QStringLiteral("%1 / %2 kişi tam")
                                        .arg(TurkishFormat::formatCount(complete),
                                             TurkishFormat::formatCount(rows.size())));
            m_summarySubtitle->setText(QStringLiteral("Zorunlu belge türleri: ") +
                                       CategoryStore::trackedNames().join(QStringLiteral(", ")));
            // Moved from only here, after the summary has taken its count and size from the same
            // list.
            m_rows->setRows(std::move(rows));
        },
        m_content, m_rows->rowCount() == 0);
}

QCoro::Task<> DenetimScreen::report()
{
    if (m_reporting) {
        co_return;
    }
    // A report of nobody would look like a firm without persons.
    if (const std::optional<QString> unread = m_state.personsUnread()) {
        SnackBar::show(this, QStringLiteral("Rapor hatası: ") + *unread);
        co_return;
    }
    // Set only after the early return above, which would otherwise leave the button without
    // effect. It keeps a second press from starting another report during the wait.
    m_reporting = true;
    const QPointer<DenetimScreen> self(this);
    // The spinner alone, as the report has no steps to tell.
    const std::optional<QString> path =
        co_await awaitWithProgress(this, QString(), QStringLiteral("Rapor hatası: "),
                                   AuditOperations::saveReport(m_state.employees()));
    if (!self) {
        co_return;
    }
    // Cleared before the path is looked at, so a failed report can be tried again.
    m_reporting = false;
    // Without a path there is no sheet to show, and m_lastReport keeps the path of the last report
    // that worked.
    if (!path) {
        co_return;
    }
    m_lastReport = *path;
    PdfReadySheet::showFor(this, QStringLiteral("Denetim raporu hazır"), *path,
                           QStringLiteral("Denetim Raporu"));
}
