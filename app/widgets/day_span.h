#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QBoxLayout;
class QPushButton;
class QWidget;

// The first and the last day of a span (a leave) as two outlined buttons, "Başlangıç: <day>"
// and "Bitiş: <day>", or their empty texts until picked; a tap picks the day through the
// dialog's calendar. The last day is never before the first: a first day after the last moves
// the last along, a last day before the first is taken as the first, and the last day's
// calendar starts at the first.
class DaySpan : public QObject {
    Q_OBJECT
public:
    struct Spec {
        QString startName;
        QString endName;
        QString startEmpty = QStringLiteral("Başlangıç tarihi seç");
        QString endEmpty = QStringLiteral("Bitiş tarihi seç");
        std::function<QString(const QDate&)> dayText;
        // The earliest day either calendar offers.
        QDate firstDay = QDate(2015, 1, 1);
        // The day the calendars open on while no day is picked; today when not given.
        std::function<QDate()> emptyShown;
    };
    // Picks a day not before `first`, opened on `shown`; none when dismissed.
    using Picker = std::function<std::optional<QDate>(const QDate& shown, const QDate& first)>;

    // Adds both buttons to `into`, made in `page`.
    DaySpan(QWidget* page, QBoxLayout* into, Spec spec, Picker picker);

    const std::optional<QDate>& start() const { return m_start; }
    const std::optional<QDate>& end() const { return m_end; }
    QPushButton* startButton() const { return m_startButton; }
    QPushButton* endButton() const { return m_endButton; }

    void setStart(const QDate& day);
    void setEnd(const QDate& day);
    void pickStart();
    void pickEnd();

signals:
    // A day was set or picked.
    void changed();

private:
    QDate emptyShown() const;
    void show();

    Spec m_spec;
    Picker m_picker;
    std::optional<QDate> m_start;
    std::optional<QDate> m_end;
    QPushButton* m_startButton;
    QPushButton* m_endButton;
};
