#pragma once

#include <QList>

#include "models/performance_review.h"
#include "widgets/form_dialog.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

// "Yeni Değerlendirme": the year (arrows, without bounds), the quarter, one to five stars
// (three at first) and a note. "Kaydet" is always open.
class ReviewAddDialog : public FormDialog {
    Q_OBJECT
public:
    ReviewAddDialog(qint64 personId, int year, int quarter, QWidget* parent = nullptr);

    int year() const { return m_year; }
    int quarter() const { return m_quarter; }
    int score() const { return m_score; }
    void setYear(int year);
    void setQuarter(int quarter);
    void setScore(int score);

    // The review as typed, note trimmed.
    PerformanceReview review() const;

protected:
    // Every choice stands: nothing to refuse.
    void check() override {}

private:
    void refresh();

    qint64 m_personId;
    int m_year;
    int m_quarter;
    int m_score = 3;
    QLabel* m_yearLabel;
    QButtonGroup* m_quarters;
    QList<QPushButton*> m_stars;
    QLineEdit* m_note;
};
