#pragma once

#include <QDate>
#include <QWidget>

class QLabel;
class QToolButton;

// A strip with the previous and next month buttons around the month's title ("Mart 2025"),
// and optionally "Bugün" while another month than the current one is shown.
class MonthBar : public QWidget {
    Q_OBJECT
public:
    MonthBar(const QDate& month, bool withToday, QWidget* parent = nullptr);

    QDate month() const { return m_month; }
    void setMonth(const QDate& month);
    // Moves by whole months; the year carries over.
    void step(int delta) { setMonth(m_month.addMonths(delta)); }

    static QString title(const QDate& month);

signals:
    void monthChanged(const QDate& month);

private:
    void refresh();

    QDate m_month;
    QLabel* m_title;
    QToolButton* m_today = nullptr;
};
