/*
 * Runs a consistency scan, shows its findings as cards under a summary, and applies their fixes.
 * run reads the scan through the ReportFrame, hands the issues to the model and lets showIssues
 * set the summary from the model's counts. A click on a card's button travels from the delegate's
 * fixRequested to fixOne, while the summary button starts fixAll; both go back through run after
 * success. m_fixingAll and the model's running marks record work in progress, and they are what
 * the change-driven reload consults.
 */
#include "screens/settings/consistency_check_screen.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "operations/consistency_operations.h"
#include "screens/settings/consistency_issue_delegate.h"
#include "screens/settings/consistency_issue_model.h"
#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "widgets/busy_spinner.h"
#include "widgets/edge_layout.h"
#include "widgets/empty_state.h"
#include "widgets/ground_card.h"
#include "widgets/hint_label.h"
#include "widgets/record_list_view.h"
#include "widgets/report_frame.h"
#include "widgets/rounded_panel.h"
#include "widgets/still_shown.h"
#include "widgets/text_column.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"

namespace {

constexpr int kFixAllRing = 16;
// Each step turns the rings by 30 degrees, so a full turn takes 12 steps, or 960 ms.
constexpr int kRingStepMs = 80;

// Every fix in turn; stops at the first failure.
QCoro::Task<> fixEach(QList<ConsistencyFix> fixes)
{
    for (const ConsistencyFix& fix : fixes) {
        co_await ConsistencyOperations::fix(fix);
    }
}

}  // namespace

ConsistencyCheckScreen::ConsistencyCheckScreen(QWidget* parent)
    : ShellPage(QStringLiteral("Veri Tutarlılığı Kontrolü"), parent)
{
    setObjectName(QStringLiteral("consistencyCheckScreen"));
    // Every scan shows the spinner; a failed one takes the list's place with its reason.
    m_frame = new ReportFrame({.name = QStringLiteral("consistency"),
                               .later = ListRead::Later::failurePage,
                               .spinnerOnEachRead = true},
                              this);
    body()->addLayout(m_frame->headRow(
        QStringLiteral("Bağlı kayıtların (Kasa↔Cari vb.) birbirini tuttuğunu doğrular")));
    QToolButton* rescan = m_frame->refreshButton();
    rescan->setObjectName(QStringLiteral("consistencyRescan"));
    rescan->setToolTip(QStringLiteral("Yeniden tara"));
    rescan->setAccessibleName(QStringLiteral("Yeniden tara"));

    auto* listPage = new QWidget(m_frame);
    listPage->setObjectName(QStringLiteral("consistencyListPage"));
    auto* listLayout = paddedColumn(listPage, QMargins(16, 8, 16, 8), 8);
    listLayout->addWidget(buildSummary(listPage));
    m_model = new ConsistencyIssueModel(this);
    m_list = new RecordListView(listPage);
    m_list->setObjectName(QStringLiteral("consistencyList"));
    m_list->setModel(m_model);
    m_list->viewport()->setAutoFillBackground(false);
    m_delegate = new ConsistencyIssueDelegate(m_list);
    m_list->setItemDelegate(m_delegate);
    // The task is dropped here; the coroutine carries on by itself and announces its end through
    // fixFinished.
    connect(m_delegate, &ConsistencyIssueDelegate::fixRequested, this,
            [this](int row) { fixOne(row); });
    listLayout->addWidget(m_list, 1);

    auto* allGood = new EmptyState(
        QStringLiteral("verified"), QStringLiteral("Her şey tutarlı"),
        QStringLiteral("Bilinen bağlı-kayıt ilişkilerinde (Kasa↔Cari, Alış Faturası↔Cari) "
                       "herhangi bir tutarsızlık bulunamadı."),
        nullptr, m_frame, QStringLiteral("consistencyAllGood"));
    m_frame->setContent(listPage, allGood, {});
    body()->addWidget(m_frame, 1);
    connect(m_frame, &ReportFrame::loaded, this, &ConsistencyCheckScreen::scanned);

    // Only prepared here; updateRings starts and stops it. The delegate is no widget and can't
    // repaint itself, so each step also has to update the viewport for the new angle to show.
    m_ringTimer = new QTimer(this);
    m_ringTimer->setInterval(kRingStepMs);
    connect(m_ringTimer, &QTimer::timeout, this, [this] {
        m_delegate->advanceRing();
        m_list->viewport()->update();
    });

    m_frame->start([this] { return run(); });
    // A change made elsewhere scans again, once in view (a change made while the page was
    // covered or the window in the tray, on the return); the fixes rescan on their own.
    m_frame->reloadOnChanges(ConsistencyOperations::sourceTables(), true,
                             [this] { return m_fixingAll || m_model->anyRunning(); });
}

// Builds the summary card and sets the label, button and ring members that showIssues and
// setFixingAll use, so it must have run before the first scan delivers its result.
QWidget* ConsistencyCheckScreen::buildSummary(QWidget* parent)
{
    const AppThemeData& theme = AppTheme::current();
    QFrame* card = roundedPanel(parent, QStringLiteral("consistencySummary"), Shade::red50.name());
    auto* layout = paddedRow(card, QMargins(16, 14, 16, 14), 12);
    layout->addWidget(iconOnlyLabel(QStringLiteral("warning"), Shade::red700, 28, card), 0,
                      Qt::AlignVCenter);
    QVBoxLayout* texts = addTextColumn(layout);
    m_summaryTitle =
        namedLabel(QStringLiteral("consistencySummaryTitle"), theme.font(16, 700), card);
    m_summarySubtitle =
        namedLabel(QStringLiteral("consistencySummarySubtitle"), theme.font(13), card);
    for (QLabel* label : {m_summaryTitle, m_summarySubtitle}) {
        GroundCard::ink(label, Shade::grey900);
        texts->addWidget(label);
    }
    m_fixAll = variantButton(QStringLiteral("consistencyFixAll"), QStringLiteral("filled"), card,
                             QStringLiteral("Tümünü Düzelt"));
    // Fixes the width while the caption is still there. setFixingAll later empties the text to
    // make room for the ring, and without this minimum the button would shrink and shift the row.
    m_fixAll->setMinimumWidth(m_fixAll->sizeHint().width());
    connect(m_fixAll, &QPushButton::clicked, this, [this] { fixAll(); });
    // The ring sits over the button while every fix runs.
    m_fixAllRing =
        BusySpinner::over(m_fixAll, kFixAllRing, QStringLiteral("consistencyFixAllRing"));
    layout->addWidget(m_fixAll, 0, Qt::AlignVCenter);
    return card;
}

bool ConsistencyCheckScreen::isScanning() const
{
    return m_frame->isLoading();
}

QCoro::Task<> ConsistencyCheckScreen::run()
{
    co_await m_frame->read<QList<ConsistencyIssue>>([] { return ConsistencyOperations::scan(); },
                                                    [this](QList<ConsistencyIssue> found) {
                                                        // The model must be filled before showIssues runs,
                                                        // because the summary takes its counts from the
                                                        // model.
                                                        m_model->setIssues(std::move(found));
                                                        showIssues();
                                                    });
}

// With 5 issues of which 3 have a fix, the title counts 5 and the subtitle 3. If none can be
// fixed, the subtitle and the button are hidden and only the title remains. An empty result
// returns early and leaves the summary texts as they were.
void ConsistencyCheckScreen::showIssues()
{
    const int count = int(m_model->rows().size());
    m_frame->showFigures(count > 0);
    if (count == 0) {
        return;
    }
    const int fixable = m_model->fixableCount();
    m_summaryTitle->setText(QString::number(count) + QStringLiteral(" tutarsızlık bulundu"));
    m_summarySubtitle->setText(QString::number(fixable) +
                               QStringLiteral(" tanesi otomatik düzeltilebilir"));
    m_summarySubtitle->setVisible(fixable > 0);
    m_fixAll->setVisible(fixable > 0);
    // Applies the current state again instead of resetting it: the rescan of a single fix can end
    // while fixAll is still running, and the button must then stay disabled with its ring showing.
    setFixingAll(m_fixingAll);
}

void ConsistencyCheckScreen::setFixingAll(bool fixing)
{
    m_fixingAll = fixing;
    m_fixAll->setEnabled(!fixing);
    m_fixAll->setText(fixing ? QString() : QStringLiteral("Tümünü Düzelt"));
    m_fixAllRing->setVisible(fixing);
}

// Called after each change of a running mark. The timer keeps going until the last running fix has
// ended, so finishing one of two doesn't freeze the other's ring.
void ConsistencyCheckScreen::updateRings()
{
    if (m_model->anyRunning()) {
        m_ringTimer->start();
    } else {
        m_ringTimer->stop();
    }
}

// Keeps the token and a copy of the fix instead of the row, since the rescan replaces the rows and
// the same number may then mean another issue or none. All checks and the running mark come before
// the first wait, so a second click on the same issue finds it running and does nothing.
QCoro::Task<> ConsistencyCheckScreen::fixOne(int row)
{
    if (row < 0 || row >= m_model->rows().size()) {
        co_return;
    }
    const quint64 token = m_model->tokenAt(row);
    const std::optional<ConsistencyFix> fix = m_model->rows().at(row).fix;
    if (!fix || m_model->isRunning(token)) {
        co_return;
    }
    const QPointer<QWidget> self(this);
    m_model->setRunning(token, true);
    updateRings();
    // A failure says why, and no scan follows.
    co_await doneThenReload(self, ConsistencyOperations::fix(*fix), [this] { return run(); });
    // Past the wait the page may be gone, so members are used only after this check; when it
    // fails, fixFinished isn't emitted either.
    if (!isStillShown(self)) {
        co_return;
    }
    // The mark goes only after the rescan has ended too, so the fix counts as running until its
    // result is in.
    m_model->setRunning(token, false);
    updateRings();
    emit fixFinished();
}

QCoro::Task<> ConsistencyCheckScreen::fixAll()
{
    // Gathered in full before the first wait, so later changes to the model don't alter the run.
    // Issues without a fix are skipped.
    QList<ConsistencyFix> fixes;
    for (const ConsistencyIssue& issue : m_model->rows()) {
        if (issue.fix) {
            fixes.append(*issue.fix);
        }
    }
    if (fixes.isEmpty() || m_fixingAll) {
        co_return;
    }
    const QPointer<QWidget> self(this);
    // Set before the first wait, so a second call already meets the flag and returns.
    setFixingAll(true);
    const bool fixed = co_await awaitDone(self, fixEach(fixes));
    if (!isStillShown(self)) {
        co_return;
    }
    // Released before the rescan, so isFixingAll covers the fixes alone; the scan has its own
    // state in isScanning.
    setFixingAll(false);
    // After a failure the fixes that ran stay; the reason is shown and no scan follows.
    if (fixed) {
        co_await run();
        if (!isStillShown(self)) {
            co_return;
        }
    }
    emit fixFinished();
}
