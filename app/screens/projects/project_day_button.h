#pragma once

#include <QDate>

#include <optional>

class QPushButton;
class QWidget;

// The day a payment or an invoice is dated: the moment the dialog opened until a day is picked
// (from the start of that day), shown as "dd MMM yyyy" on a button that opens the calendar.
class ProjectDayButton {
public:
    ProjectDayButton(QWidget* owner, const char* name);
    QPushButton* button() const { return m_button; }
    qint64 dateMs() const;
    void setDay(const QDate& day);

private:
    void show();

    QPushButton* m_button;
    qint64 m_openedAt;
    std::optional<QDate> m_day;
};
