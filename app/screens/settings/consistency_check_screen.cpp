#include "screens/settings/consistency_check_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "operations/consistency_operations.h"
#include "operations/data_changes.h"
#include "screens/settings/consistency_issue_delegate.h"
#include "screens/settings/consistency_issue_model.h"
#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "widgets/busy_spinner.h"
#include "widgets/edge_layout.h"
#include "widgets/empty_state.h"
#include "widgets/hint_label.h"
#include "widgets/list_read.h"
#include "widgets/loading_stack.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/record_list_view.h"
#include "widgets/rounded_panel.h"
#include "widgets/still_shown.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"

namespace {

constexpr int kFixAllRing = 16;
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
    const AppThemeData& theme = AppTheme::current();
    auto* subtitleRow = new QHBoxLayout;
    subtitleRow->setContentsMargins(0, 0, 0, 0);
    subtitleRow->addWidget(
        moduleSubtitleBar(
            QStringLiteral("Bağlı kayıtların (Kasa↔Cari vb.) birbirini tuttuğunu doğrular"), this),
        1);
    m_rescan = headToolButton(QStringLiteral("consistencyRescan"), QStringLiteral("refresh"),
                              QStringLiteral("Yeniden tara"), this, theme.scheme.onSurface);
    m_rescan->setAccessibleName(QStringLiteral("Yeniden tara"));
    m_rescan->setEnabled(false);
    connect(m_rescan, &QToolButton::clicked, this, [this] { run(); });
    subtitleRow->addWidget(m_rescan);
    body()->addLayout(subtitleRow);

    m_body = new LoadingStack(this);
    m_read =
        new ListRead(m_body, QStringLiteral("error_outline"), QStringLiteral("consistencyError"));
    m_listPage = new QWidget(m_body);
    m_listPage->setObjectName(QStringLiteral("consistencyListPage"));
    auto* listLayout = paddedColumn(m_listPage, QMargins(16, 8, 16, 8), 8);
    listLayout->addWidget(buildSummary(m_listPage));
    m_model = new ConsistencyIssueModel(this);
    m_list = new RecordListView(m_listPage);
    m_list->setObjectName(QStringLiteral("consistencyList"));
    m_list->setModel(m_model);
    m_list->setResizeMode(QListView::Adjust);
    m_list->viewport()->setAutoFillBackground(false);
    m_delegate = new ConsistencyIssueDelegate(m_list);
    m_list->setItemDelegate(m_delegate);
    connect(m_delegate, &ConsistencyIssueDelegate::fixRequested, this,
            [this](int row) { fixOne(row); });
    listLayout->addWidget(m_list, 1);
    m_body->addWidget(m_listPage);

    m_allGood = new EmptyState(
        QStringLiteral("verified"), QStringLiteral("Her şey tutarlı"),
        QStringLiteral("Bilinen bağlı-kayıt ilişkilerinde (Kasa↔Cari, Alış Faturası↔Cari) "
                       "herhangi bir tutarsızlık bulunamadı."),
        nullptr, m_body);
    m_allGood->setObjectName(QStringLiteral("consistencyAllGood"));
    m_body->addWidget(m_allGood);
    body()->addWidget(m_body, 1);
    m_body->showLoading();

    m_ringTimer = new QTimer(this);
    m_ringTimer->setInterval(kRingStepMs);
    connect(m_ringTimer, &QTimer::timeout, this, [this] {
        m_delegate->advanceRing();
        m_list->viewport()->update();
    });

    QTimer::singleShot(0, this, [this] { run(); });
    // A change made elsewhere while the page is in view scans again; the fixes rescan on
    // their own.
    connect(
        &DataChanges::instance(), &DataChanges::changed, this, [this](const QStringList& tables) {
            const QStringList& watched = ConsistencyOperations::sourceTables();
            const bool touches =
                std::any_of(tables.cbegin(), tables.cend(),
                            [&watched](const QString& table) { return watched.contains(table); });
            if (touches && isVisible() && !m_scanning && !m_fixingAll && !m_model->anyRunning()) {
                run();
            }
        });
}

QWidget* ConsistencyCheckScreen::buildSummary(QWidget* parent)
{
    const AppThemeData& theme = AppTheme::current();
    QFrame* card = roundedPanel(parent, QStringLiteral("consistencySummary"), Shade::red50.name());
    auto* layout = paddedRow(card, QMargins(16, 14, 16, 14), 12);
    layout->addWidget(iconOnlyLabel(QStringLiteral("warning"), Shade::red700, 28, card), 0,
                      Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_summaryTitle =
        namedLabel(QStringLiteral("consistencySummaryTitle"), theme.font(16, 700), card);
    m_summarySubtitle =
        namedLabel(QStringLiteral("consistencySummarySubtitle"), theme.font(13), card);
    for (QLabel* label : {m_summaryTitle, m_summarySubtitle}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Shade::grey900);
        label->setPalette(palette);
        texts->addWidget(label);
    }
    layout->addLayout(texts, 1);
    m_fixAll = variantButton(QStringLiteral("consistencyFixAll"), QStringLiteral("filled"), card,
                             QStringLiteral("Tümünü Düzelt"));
    m_fixAll->setMinimumWidth(m_fixAll->sizeHint().width());
    connect(m_fixAll, &QPushButton::clicked, this, [this] { fixAll(); });
    // The ring sits over the button while every fix runs.
    m_fixAllRing =
        BusySpinner::over(m_fixAll, kFixAllRing, QStringLiteral("consistencyFixAllRing"));
    layout->addWidget(m_fixAll, 0, Qt::AlignVCenter);
    return card;
}

QCoro::Task<> ConsistencyCheckScreen::run()
{
    m_scanning = true;
    m_rescan->setEnabled(false);
    m_body->clearFailure();
    m_body->showLoading();
    const bool shown = co_await m_read->run(
        this, ConsistencyOperations::scan(),
        [this](QList<ConsistencyIssue> found) { m_model->setIssues(std::move(found)); });
    if (!shown) {
        co_return;
    }
    m_scanning = false;
    m_rescan->setEnabled(true);
    // A failure takes the list's place with its reason.
    if (m_read->errorText().isEmpty()) {
        showIssues();
    } else {
        m_read->showState(m_listPage);
    }
    emit scanned();
}

void ConsistencyCheckScreen::showIssues()
{
    const int count = int(m_model->rows().size());
    if (count == 0) {
        m_body->setCurrentWidget(m_allGood);
        return;
    }
    const int fixable = m_model->fixableCount();
    m_summaryTitle->setText(QString::number(count) + QStringLiteral(" tutarsızlık bulundu"));
    m_summarySubtitle->setText(QString::number(fixable) +
                               QStringLiteral(" tanesi otomatik düzeltilebilir"));
    m_summarySubtitle->setVisible(fixable > 0);
    m_fixAll->setVisible(fixable > 0);
    setFixingAll(m_fixingAll);
    m_body->setCurrentWidget(m_listPage);
}

void ConsistencyCheckScreen::setFixingAll(bool fixing)
{
    m_fixingAll = fixing;
    m_fixAll->setEnabled(!fixing);
    m_fixAll->setText(fixing ? QString() : QStringLiteral("Tümünü Düzelt"));
    m_fixAllRing->setVisible(fixing);
}

void ConsistencyCheckScreen::updateRings()
{
    if (m_model->anyRunning()) {
        m_ringTimer->start();
    } else {
        m_ringTimer->stop();
    }
}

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
    const bool fixed = co_await awaitDone(self, ConsistencyOperations::fix(*fix));
    if (!isStillShown(self)) {
        co_return;
    }
    // A failure says why, and no scan follows.
    if (fixed) {
        co_await run();
        if (!isStillShown(self)) {
            co_return;
        }
    }
    m_model->setRunning(token, false);
    updateRings();
    emit fixFinished();
}

QCoro::Task<> ConsistencyCheckScreen::fixAll()
{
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
    setFixingAll(true);
    const bool fixed = co_await awaitDone(self, fixEach(fixes));
    if (!isStillShown(self)) {
        co_return;
    }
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
