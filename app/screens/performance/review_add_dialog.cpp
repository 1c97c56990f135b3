/*
 * Lets the user compose a review from a year, a quarter, a star score and a note. Arrow, chip and
 * star clicks go through setYear, setQuarter and setScore, which update the member and call
 * refresh; refresh redraws the controls from the members, so the widgets just mirror them. The
 * note is the exception: it lives in its field until review() reads it.
 */
#include "screens/performance/review_add_dialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "widgets/hint_label.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/variant_button.h"
#include "widgets/worker_rows.h"

namespace {

constexpr int kReviewStarCount = 5;

QToolButton* yearArrow(const QString& icon, const QString& name, const QString& tip,
                       QWidget* parent)
{
    QToolButton* arrow =
        headToolButton(name, icon, tip, parent, AppTheme::current().scheme.onSurface, 22);
    arrow->setAccessibleName(tip);
    return arrow;
}

}  // namespace

ReviewAddDialog::ReviewAddDialog(qint64 personId, int year, int quarter, QWidget* parent)
    : FormDialog(parent), m_personId(personId), m_year(year), m_quarter(quarter)
{
    setObjectName(QStringLiteral("reviewAddDialog"));
    setMinimumWidth(440);
    const auto& theme = AppTheme::current();
    QVBoxLayout* column = startForm(QStringLiteral("Yeni Değerlendirme"));
    column->setSpacing(10);

    auto* yearRow = new QHBoxLayout;
    auto* previous = yearArrow(QStringLiteral("chevron_left"), QStringLiteral("reviewYearPrev"),
                               QStringLiteral("Önceki yıl"), this);
    connect(previous, &QToolButton::clicked, this, [this] { setYear(m_year - 1); });
    yearRow->addWidget(previous);
    m_yearLabel = namedLabel(QStringLiteral("reviewYear"), theme.font(18, 700), this);
    m_yearLabel->setAlignment(Qt::AlignCenter);
    yearRow->addWidget(m_yearLabel, 1);
    auto* next = yearArrow(QStringLiteral("chevron_right"), QStringLiteral("reviewYearNext"),
                           QStringLiteral("Sonraki yıl"), this);
    connect(next, &QToolButton::clicked, this, [this] { setYear(m_year + 1); });
    yearRow->addWidget(next);
    column->addLayout(yearRow);

    QList<Chip> quarters;
    // The loop number doubles as the button id, which idClicked passes to setQuarter and refresh
    // uses to find the chip.
    for (int q = 1; q <= 4; ++q) {
        quarters.append(
            {QStringLiteral("Ç%1").arg(q), QStringLiteral("reviewQuarter_%1").arg(q), q});
    }
    m_quarters = addChips(quarters, m_quarter);
    connect(m_quarters, &QButtonGroup::idClicked, this, &ReviewAddDialog::setQuarter);

    auto* starRow = new QHBoxLayout;
    starRow->setSpacing(2);
    for (int n = 1; n <= kReviewStarCount; ++n) {
        auto* star = namedButton(QStringLiteral("reviewStar_%1").arg(n), this);
        star->setFlat(true);
        star->setFont(theme.font(28, 400));
        star->setCursor(Qt::PointingHandCursor);
        star->setAccessibleName(QStringLiteral("%1 yıldız").arg(n));
        // n is captured by value, so star 4 keeps calling setScore(4) after the loop has moved on.
        connect(star, &QPushButton::clicked, this, [this, n] { setScore(n); });
        starRow->addWidget(star);
        m_stars.append(star);
    }
    starRow->addStretch();
    column->addLayout(starRow);

    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("reviewNoteField"));
    m_note->setPlaceholderText(QStringLiteral("Not (opsiyonel)"));
    column->addWidget(m_note);

    addAnswers("reviewSaveButton");
    // Needs the year label, the chips and the stars in place, as it writes to them all.
    refresh();
}

void ReviewAddDialog::setYear(int year)
{
    m_year = year;
    refresh();
}

void ReviewAddDialog::setQuarter(int quarter)
{
    // A number outside 1 to 4 leaves the quarter as it was; the refresh still puts the check on
    // the chip of the quarter held.
    if (quarter >= 1 && quarter <= 4) {
        m_quarter = quarter;
    }
    refresh();
}

void ReviewAddDialog::setScore(int score)
{
    // Scores below 1 or above 5 are ignored, so the score can be lowered to one star but not
    // cleared.
    if (score >= 1 && score <= kReviewStarCount) {
        m_score = score;
    }
    refresh();
}

void ReviewAddDialog::refresh()
{
    m_yearLabel->setText(QString::number(m_year));
    // Checking a chip from code does not emit idClicked, so this does not lead back into
    // setQuarter. An id without a button gives null and is passed over.
    if (QAbstractButton* chip = m_quarters->button(m_quarter)) {
        chip->setChecked(true);
    }
    const QColor tone = WorkerRows::scoreColor(m_score);
    // Stars count from 1 and the list from 0. With a score of 3, stars 1 to 3 are filled and 4 and
    // 5 hollow, all in the one colour of that score.
    for (int n = 1; n <= m_stars.size(); ++n) {
        QPushButton* star = m_stars[n - 1];
        const bool filled = n <= m_score;
        star->setText(filled ? QStringLiteral("★") : QStringLiteral("☆"));
        star->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; border: none; padding: 0 4px; }")
                .arg(tone.name()));
    }
}

PerformanceReview ReviewAddDialog::review() const
{
    return PerformanceReview(m_personId, m_year, m_quarter, m_score, m_note->text().trimmed());
}
