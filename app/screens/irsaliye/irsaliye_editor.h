#pragma once

#include <QDate>
#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

#include <QCoroTask>

#include "models/irsaliye.h"

class AppState;
class LinkChoice;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class UnsavedChangesGuard;

// The form of one waybill, new or stored, as a page: direction, the supplier or customer,
// project, number, date, what was shipped and a note. "Kaydet" waits for a person; leaving
// asks nothing. A stored waybill keeps its invoiced mark and its creation time.
class IrsaliyeEditor : public QWidget {
    Q_OBJECT
public:
    // Picks a day between `first` and `last`, opened on `initial`; none when dismissed.
    using DatePicker = std::function<std::optional<QDate>(const QDate& initial, const QDate& first,
                                                          const QDate& last)>;

    IrsaliyeEditor(AppState& state, std::optional<Irsaliye> irsaliye, QWidget* parent = nullptr);

    // Writes and closes; one save at a time, none without a person.
    QCoro::Task<> save();
    bool isSaving() const { return m_saving; }
    // The waybill the form would store now.
    Irsaliye formIrsaliye() const;
    std::optional<qint64> personId() const;
    IrsaliyeYon direction() const { return m_yon; }
    bool projectsLoaded() const { return m_projectsLoaded; }

    // Sets the direction, also the one already chosen, and clears the person.
    void chooseDirection(IrsaliyeYon yon);
    void setDatePicker(DatePicker picker) { m_picker = std::move(picker); }
    void pickDate();

signals:
    // The stored waybill, just before the page closes.
    void saved(const Irsaliye& irsaliye);

private:
    QCoro::Task<> loadProjects();
    void fillPersons();
    void showDate();
    void syncSave();

    AppState& m_state;
    std::optional<Irsaliye> m_irsaliye;
    UnsavedChangesGuard* m_guard;
    DatePicker m_picker;

    QHash<int, QAbstractButton*> m_yonChips;
    QLabel* m_personLabel;
    LinkChoice* m_person;
    LinkChoice* m_project;
    QLineEdit* m_number;
    QPushButton* m_dateRow;
    QPlainTextEdit* m_icerik;
    QPlainTextEdit* m_note;
    QPushButton* m_barSave;

    IrsaliyeYon m_yon = IrsaliyeYon::alis;
    qint64 m_date = 0;
    bool m_saving = false;
    bool m_projectsLoaded = false;
};
