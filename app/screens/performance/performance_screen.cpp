/*
 * Shows one worker's reviews under a header with the current quarter's figures. The constructor
 * hands the base page its texts, column makers and the add and remove operations, then builds the
 * header labels. readRecords fetches metrics and reviews together and returns a closure that
 * stores them; fillHeader puts the stored values into the labels. The stars and the header colour
 * both come from latest(), which looks at the model's rows, so they follow the list shown and not
 * a separate query.
 */
#include "screens/performance/performance_screen.h"

#include <QGridLayout>
#include <QLabel>

#include "engine/performance_engine.h"
#include "operations/performance_operations.h"
#include "screens/performance/review_add_dialog.h"
#include "theme/app_theme.h"
#include "utils/clock.h"
#include "utils/percent.h"
#include "widgets/hint_label.h"
#include "widgets/worker_rows.h"

namespace {

// The highest score that turns the header red: 2 is red, 3 is purple, and so is a worker without a
// review.
constexpr int kLowScoreUpTo = 2;

}  // namespace

PerformanceScreen::PerformanceScreen(Employee person, QWidget* parent)
    : WorkerRecordsOf(
          std::move(person),
          {QStringLiteral("performance"),
           QStringLiteral("performanceReviewList"),
           QStringLiteral("Değerlendirme Ekle"),
           QStringLiteral("insights"),
           WorkerRows::kPurple,
           QStringLiteral("Henüz değerlendirme yok"),
           QStringLiteral("\"Değerlendirme Ekle\" ile dönemsel puan ve not girebilirsin."),
           QStringLiteral("performanceReviewsEmpty"),
           QStringLiteral("performanceError"),
           QStringLiteral("Değerlendirmeler okunamadı"),
           // The quarter's figures come from attendance, tasks and leave too.
           {QStringLiteral("performance_reviews"), QStringLiteral("attendance"),
            QStringLiteral("tasks"), QStringLiteral("leave_records")}},
          {QStringLiteral("Dönem"),
           [](const PerformanceReview& review) { return review.periodLabel(); },
           QStringLiteral("Puan"),
           [](const PerformanceReview& review) {
               QString text = WorkerRows::stars(review.score);
               // The separator goes in with the note, so a review without one shows its stars
               // alone.
               if (!review.note.isEmpty()) {
                   text += QStringLiteral("  ·  ") + review.note;
               }
               return text;
           },
           &PerformanceOperations::add, nullptr,
           [](const PerformanceReview& review) {
               return PerformanceOperations::remove(review.id.value_or(0));
           },
           QStringLiteral("performance_"), QStringLiteral("Değerlendirme silindi"),
           QStringLiteral("Değerlendirme silinemedi")},
          parent),
      m_year(Clock::now().date().year()),
      m_quarter(PerformanceEngine::currentQuarter(Clock::now()))
{
    const auto& theme = AppTheme::current();
    m_period = namedLabel(QStringLiteral("performancePeriod"), theme.font(14, 600), this);
    headerColumn()->addWidget(m_period);
    m_stars = namedLabel(QStringLiteral("performanceStars"), theme.font(28, 700), this);
    headerColumn()->addWidget(m_stars);
    auto* stats = new QGridLayout;
    stats->setHorizontalSpacing(16);
    stats->setVerticalSpacing(2);
    // Returns the value label for fillHeader to write to. Capturing by reference holds because the
    // lambda is called only inside this constructor.
    const auto statLine = [&](int row, const QString& label, const char* name) {
        stats->addWidget(fontLabel(label, theme.font(14), this), row, 0);
        auto* value = namedLabel(QString::fromLatin1(name), theme.font(14, 700), this);
        stats->addWidget(value, row, 1, Qt::AlignLeft);
        return value;
    };
    m_absence = statLine(0, QStringLiteral("Devamsızlık"), "performanceAbsence");
    m_tasks = statLine(1, QStringLiteral("Görev tamamlama"), "performanceTasks");
    m_leaveDays = statLine(2, QStringLiteral("İzin günü"), "performanceLeaveDays");
    // The empty third column takes the spare width, which keeps the values close to their labels.
    stats->setColumnStretch(2, 1);
    headerColumn()->addLayout(stats);
    // fillHeader writes to the labels made above, so they have to exist before the page starts
    // showing records.
    attach(model());
}

std::optional<PerformanceReview> PerformanceScreen::latest() const
{
    return PerformanceEngine::latestReview(model()->rows());
}

QColor PerformanceScreen::headerColor() const
{
    const std::optional<PerformanceReview> shown = latest();
    return shown && shown->score <= kLowScoreUpTo ? WorkerRows::kRed : WorkerRows::kPurple;
}

QCoro::Task<WorkerRecordsPage::Store> PerformanceScreen::readRecords()
{
    // Uses the year and quarter fixed when the page opened, so a page left open past the quarter's
    // end still reads the old one.
    PerformanceOperations::PersonQuarter quarter =
        co_await PerformanceOperations::personQuarter(person().id.value_or(0), m_year, m_quarter);
    // Metrics and rows are stored in one step after the wait, so the header's figures and stars
    // come from the same read.
    Store store = [this, quarter = std::move(quarter)]() mutable {
        m_metrics = quarter.metrics;
        model()->setRows(std::move(quarter.reviews));
    };
    co_return store;
}

void PerformanceScreen::fillHeader()
{
    m_period->setText(QStringLiteral("Ç%1 %2").arg(m_quarter).arg(m_year));
    const std::optional<PerformanceReview> shown = latest();
    m_stars->setText(shown ? WorkerRows::stars(shown->score) : QStringLiteral("Değerlendirilmedi"));
    // Until a read has stored its metrics, the defaults of PerformanceAutoMetrics are shown.
    const PerformanceAutoMetrics figures = m_metrics.value_or(PerformanceAutoMetrics{});
    m_absence->setText(Percent::text(figures.absenceRate));
    m_tasks->setText(Percent::text(figures.taskCompletionRate));
    m_leaveDays->setText(QString::number(figures.leaveDays) + QStringLiteral(" gün"));
}

PerformanceScreen::NewRecord PerformanceScreen::askNew()
{
    auto* dialog = new ReviewAddDialog(person().id.value_or(0), m_year, m_quarter, this);
    // The closure reads the dialog's fields when it is called, so the dialog must still exist
    // then.
    return {dialog, [dialog] { return std::optional(dialog->review()); }};
}
