#include "screens/performance/performance_screen.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "engine/performance_engine.h"
#include "operations/data_changes.h"
#include "operations/deferred_write.h"
#include "operations/performance_operations.h"
#include "screens/performance/review_add_dialog.h"
#include "screens/persons/worker_rows.h"
#include "screens/satis/swipe_to_delete.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "widgets/empty_state.h"
#include "widgets/loading_stack.h"
#include "widgets/record_card_delegate.h"
#include "widgets/record_list_view.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/undoable_deletion.h"

namespace {

constexpr int kReviewIconSize = 40;
constexpr int kLowScoreUpTo = 2;

QPixmap reviewBadge()
{
    QPixmap pixmap(kReviewIconSize, kReviewIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = WorkerRows::kPurple;
    tint.setAlphaF(0.15);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(0, 0, kReviewIconSize, kReviewIconSize);
    painter.drawPixmap(kReviewIconSize / 4, kReviewIconSize / 4,
                       MaterialIcons::pixmap(QStringLiteral("insights"), WorkerRows::kPurple,
                                             kReviewIconSize / 2));
    return pixmap;
}

}  // namespace

PerformanceScreen::PerformanceScreen(Employee person, QWidget* parent)
    : ShellPage(person.fullName, parent),
      m_person(std::move(person)),
      m_year(Clock::now().date().year()),
      m_quarter(PerformanceEngine::currentQuarter(Clock::now())),
      m_badge(reviewBadge())
{
    setObjectName(QStringLiteral("performanceScreen"));
    const auto& theme = AppTheme::current();

    m_model = new RecordTableModel<PerformanceReview>(
        {{QStringLiteral("Dönem"),
          [](const PerformanceReview& review) { return review.periodLabel(); },
          {},
          Qt::AlignLeft | Qt::AlignVCenter,
          [this](const PerformanceReview&) { return QVariant(m_badge); }},
         {QStringLiteral("Puan"),
          [](const PerformanceReview& review) {
              QString text = WorkerRows::stars(review.score);
              if (!review.note.isEmpty()) {
                  text += QStringLiteral("  ·  ") + review.note;
              }
              return text;
          }},
         {QString(), [](const PerformanceReview&) { return QString(); }}},
        this);

    m_body = new LoadingStack(this);
    body()->addWidget(m_body, 1);
    m_content = new QWidget(m_body);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(8);

    m_header = new QFrame(m_content);
    m_header->setObjectName(QStringLiteral("performanceHeader"));
    auto* header = new QVBoxLayout(m_header);
    header->setContentsMargins(20, 16, 20, 16);
    header->setSpacing(6);
    m_period = new QLabel(m_header);
    m_period->setObjectName(QStringLiteral("performancePeriod"));
    m_period->setFont(theme.font(14, 600));
    header->addWidget(m_period);
    m_stars = new QLabel(m_header);
    m_stars->setObjectName(QStringLiteral("performanceStars"));
    m_stars->setFont(theme.font(28, 700));
    header->addWidget(m_stars);
    auto* stats = new QGridLayout;
    stats->setHorizontalSpacing(16);
    stats->setVerticalSpacing(2);
    const auto statLine = [&](int row, const QString& label, const char* name) {
        auto* caption = new QLabel(label, m_header);
        caption->setFont(theme.font(14));
        stats->addWidget(caption, row, 0);
        auto* value = new QLabel(m_header);
        value->setObjectName(QString::fromLatin1(name));
        value->setFont(theme.font(14, 700));
        stats->addWidget(value, row, 1, Qt::AlignLeft);
        return value;
    };
    m_absence = statLine(0, QStringLiteral("Devamsızlık"), "performanceAbsence");
    m_tasks = statLine(1, QStringLiteral("Görev tamamlama"), "performanceTasks");
    m_leaveDays = statLine(2, QStringLiteral("İzin günü"), "performanceLeaveDays");
    stats->setColumnStretch(2, 1);
    header->addLayout(stats);
    m_add = new QPushButton(MaterialIcons::icon(QStringLiteral("add"), Qt::white, 18),
                            QStringLiteral("Değerlendirme Ekle"), m_header);
    m_add->setObjectName(QStringLiteral("performanceAddButton"));
    m_add->setMinimumHeight(44);
    connect(m_add, &QPushButton::clicked, this, [this] { showAddDialog(); });
    header->addWidget(m_add);
    column->addWidget(m_header);

    m_results = new QStackedWidget(m_content);
    auto* list = new RecordListView(m_results);
    m_list = list;
    m_list->setObjectName(QStringLiteral("performanceReviewList"));
    m_list->setModel(m_model);
    auto* delegate = new RecordCardDelegate(m_list);
    m_swipe = new SwipeToDelete(m_list);
    delegate->setSwipeOffset([this](const QModelIndex& index) { return m_swipe->offsetOf(index); });
    m_list->setItemDelegate(delegate);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_swipe, &SwipeToDelete::swiped, this, [this](const QModelIndex& index) {
        if (const PerformanceReview* review = m_model->recordAt(index)) {
            swipeDelete(review->id.value_or(0));
        }
    });
    // Besides the swipe: Delete on a card, or "Sil" in its menu.
    list->addDeleteAction(QStringLiteral("performanceDeleteAction"),
                          [this](const QModelIndex& index) {
                              if (const PerformanceReview* review = m_model->recordAt(index)) {
                                  swipeDelete(review->id.value_or(0));
                              }
                          });
    m_results->addWidget(m_list);
    m_empty = new EmptyState(
        QStringLiteral("insights"), QStringLiteral("Henüz değerlendirme yok"),
        QStringLiteral("\"Değerlendirme Ekle\" ile dönemsel puan ve not girebilirsin."), nullptr,
        m_results);
    m_empty->setObjectName(QStringLiteral("performanceReviewsEmpty"));
    m_results->addWidget(m_empty);
    column->addWidget(m_results, 1);
    m_body->addWidget(m_content);

    connect(m_model, &QAbstractItemModel::modelReset, this, &PerformanceScreen::refresh);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &PerformanceScreen::refresh);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &PerformanceScreen::refresh);
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                for (const char* table :
                     {"performance_reviews", "attendance", "tasks", "leave_records"}) {
                    if (tables.contains(QLatin1String(table))) {
                        requestLoad();
                        return;
                    }
                }
            });
    refresh();
    requestLoad();
}

std::optional<PerformanceReview> PerformanceScreen::latest() const
{
    return PerformanceEngine::latestReview(m_model->rows());
}

QColor PerformanceScreen::headerColor() const
{
    const std::optional<PerformanceReview> shown = latest();
    return shown && shown->score <= kLowScoreUpTo ? WorkerRows::kRed : WorkerRows::kPurple;
}

void PerformanceScreen::requestLoad()
{
    if (m_loadQueued) {
        return;
    }
    m_loadQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_loadQueued = false;
        load();
    });
}

QCoro::Task<> PerformanceScreen::load()
{
    const QPointer<QWidget> self(this);
    PerformanceOperations::PersonQuarter quarter;
    std::exception_ptr failure;
    try {
        quarter = co_await PerformanceOperations::personQuarter(m_person.id.value_or(0), m_year,
                                                                m_quarter);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isStillShown(self)) {
        co_return;
    }
    m_loading = false;
    if (failure) {
        m_body->setFailure(friendlyError(failure), QStringLiteral("error_outline"),
                           QStringLiteral("performanceError"),
                           QStringLiteral("Değerlendirmeler okunamadı"));
    } else {
        m_body->clearFailure();
        m_metrics = quarter.metrics;
        m_model->setRows(std::move(quarter.reviews));
    }
    refresh();
    emit loaded();
}

void PerformanceScreen::refresh()
{
    m_body->showState(m_loading, m_content);
    if (m_loading || m_body->hasFailed()) {
        return;
    }
    m_period->setText(QStringLiteral("Ç%1 %2").arg(m_quarter).arg(m_year));
    const std::optional<PerformanceReview> shown = latest();
    m_stars->setText(shown ? WorkerRows::stars(shown->score) : QStringLiteral("Değerlendirilmedi"));
    const PerformanceAutoMetrics figures = m_metrics.value_or(PerformanceAutoMetrics{});
    m_absence->setText(WorkerRows::percent(figures.absenceRate));
    m_tasks->setText(WorkerRows::percent(figures.taskCompletionRate));
    m_leaveDays->setText(QString::number(figures.leaveDays) + QStringLiteral(" gün"));
    const QColor tone = headerColor();
    QColor tint = tone;
    tint.setAlphaF(0.12);
    m_header->setStyleSheet(
        QStringLiteral("#performanceHeader { background: %1; border-radius: 16px; }"
                       "#performanceHeader QLabel { color: %2; }"
                       "#performanceAddButton { background: %2; color: white; "
                       "border-radius: 10px; }")
            .arg(tint.name(QColor::HexArgb), tone.name()));
    m_results->setCurrentWidget(m_model->rowCount() > 0 ? static_cast<QWidget*>(m_list) : m_empty);
}

QCoro::Task<> PerformanceScreen::showAddDialog()
{
    const QPointer<QWidget> self(this);
    std::optional<PerformanceReview> typed;
    {
        ReviewAddDialog dialog(m_person.id.value_or(0), m_year, m_quarter, this);
        if (dialog.exec() == QDialog::Accepted) {
            typed = dialog.review();
        }
    }
    if (!typed || !isStillShown(self)) {
        co_return;
    }
    co_await addReview(std::move(*typed));
}

QCoro::Task<> PerformanceScreen::addReview(PerformanceReview review)
{
    const QPointer<QWidget> self(this);
    std::exception_ptr failure;
    try {
        co_await PerformanceOperations::add(std::move(review));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isStillShown(self)) {
        co_return;
    }
    if (failure) {
        SnackBar::show(this, friendlyError(failure));
        co_return;
    }
    co_await load();
}

void PerformanceScreen::swipeDelete(qint64 reviewId)
{
    UndoableDeletion::removeOne<PerformanceReview>(
        this, m_model, reviewId, QStringLiteral("performance_") + QString::number(reviewId),
        &PerformanceScreen::deleteStored, QStringLiteral("Değerlendirme silindi"));
}

void PerformanceScreen::deleteStored(const PerformanceReview& review)
{
    DeferredWrite::run(PerformanceOperations::remove(review.id.value_or(0)),
                       QStringLiteral("Değerlendirme silinemedi"));
}
