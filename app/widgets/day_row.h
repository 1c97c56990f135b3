#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

// A day of an editor's record as a text button with its icon, "Tarih: 5 Mar 2026" or, while
// empty, its empty text; a tap picks the day through the editor's calendar. An optional day
// has a button beside it: a cross shown only while a day is set, or a pen that picks while
// empty and a cross that clears once set.
class DayRow : public QObject {
    Q_OBJECT
public:
    enum class Clear { none, crossWhenSet, penOrCross };
    struct Spec {
        // The button's; the clear button is named `clearName`, else `name` + "Clear".
        QString name;
        QString icon = QStringLiteral("calendar_today");
        // Before the day: "Tarih: ".
        QString label;
        QString emptyText;
        // The day's text; the long date ("5 Mart 2026") when not given.
        std::function<QString(const QDate&)> dayText;
        Clear clear = Clear::none;
        QString clearName;
        QString clearTip;
        // The calendar's range; a day outside it opens on the nearest end.
        QDate first;
        QDate last;
        // A filled card instead of the text button (the trade editors' look), its cross the
        // plain one in the text colour.
        bool card = false;
        // The day the calendar opens on while the row is empty; today when not given.
        std::function<QDate()> emptyShown;
        // A flat button in the default look instead, its icon 20 px, 8 px over and under its
        // text (the project dialogs' look).
        bool flat = false;
        // The default look instead, its icon 20 px in the text colour, padded 6 px over and 10 px
        // beside its text, its cross the plain "clear" of 20 px (the wage dialog's look).
        bool plain = false;
        // A flat button in the default look instead, its icon 18 px in the text colour (the
        // account and cheque dialogs' look).
        bool slim = false;
        // The text look instead, its icon `textIconSize` px in the text colour, at its own width
        // at the row's start (the stock movement and vehicle maintenance dialogs' look).
        bool text = false;
        int textIconSize = 24;
        // A plain label named `emptyNoteName` between the button and its cross, shown only while
        // no day is set ("Ekle" beside "Vade yok").
        QString emptyNote;
        QString emptyNoteName;
        // Above 0: the cross a page head's button, "close" of this size in the text colour.
        int crossSize = 0;
    };
    // Picks a day between `first` and `last`, opened on `shown`; none when dismissed.
    using Picker = std::function<std::optional<QDate>(const QDate& shown, const QDate& first,
                                                      const QDate& last)>;

    // Adds the row to `into`, made in `page`.
    DayRow(QWidget* page, QBoxLayout* into, Spec spec, Picker picker);

    // The moment stored for the day: a picked day is its local midnight.
    std::optional<qint64> value() const { return m_value; }
    void setValue(std::optional<qint64> ms);
    QPushButton* button() const { return m_button; }
    // The calendar's range from the next pick on, where it follows another day of the record.
    void setRange(const QDate& first, const QDate& last);

    // The calendar's range of a record's form that has none of its own: from 1 January two
    // years back to 1 January five years ahead.
    static QDate formFirstDay();
    static QDate formLastDay();

    // A filled card button with its icon, as the day rows of Spec::card draw theirs.
    static QPushButton* makeCard(const QString& icon, const QString& name, QWidget* parent);

    // Asks for a day, opened on the row's day or today.
    void pick();
    void clear();

signals:
    void picked();
    void cleared();

private:
    void show();

    Spec m_spec;
    Picker m_picker;
    QPushButton* m_button;
    QToolButton* m_clear = nullptr;
    QLabel* m_emptyNote = nullptr;
    std::optional<qint64> m_value;
};
