#pragma once

#include <optional>

#include <QCoroTask>

#include "models/irsaliye.h"
#include "widgets/editor_page.h"

class AppState;
class LinkChoice;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The form of one waybill, new or stored, as a page: direction, the supplier or customer,
// project, number, date, what was shipped and a note. "Kaydet" waits for a person; leaving
// asks nothing. A stored waybill keeps its invoiced mark and its creation time.
class IrsaliyeEditor : public EditorPage {
    Q_OBJECT
public:
    IrsaliyeEditor(AppState& state, std::optional<Irsaliye> irsaliye, QWidget* parent = nullptr);

    // The waybill the form would store now.
    Irsaliye formIrsaliye() const;
    std::optional<qint64> personId() const;
    IrsaliyeYon direction() const { return m_yon; }
    bool projectsLoaded() const { return choicesLoaded(); }

    // Sets the direction, also the one already chosen, and clears the person.
    void chooseDirection(IrsaliyeYon yon);
    void pickDate() { m_date->pick(); }

signals:
    // The stored waybill, just before the page closes.
    void saved(const Irsaliye& irsaliye);

protected:
    QCoro::Task<bool> write() override;

private:
    void fillPersons();

    AppState& m_state;
    std::optional<Irsaliye> m_irsaliye;

    QButtonGroup* m_yonChips;
    QLabel* m_personLabel;
    LinkChoice* m_person;
    LinkChoice* m_project;
    QLineEdit* m_number;
    DayRow* m_date;
    QPlainTextEdit* m_icerik;
    QPlainTextEdit* m_note;

    IrsaliyeYon m_yon = IrsaliyeYon::alis;
};
