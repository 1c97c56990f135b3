#pragma once

#include <QStringList>

#include <optional>

#include "models/employee.h"
#include "widgets/form_dialog.h"

class QListWidget;

// A titled list of options; a click on one closes the dialog with it, Esc with none.
class ChoiceDialog : public FormDialog {
    Q_OBJECT
public:
    ChoiceDialog(const QString& title, const QStringList& options, QWidget* parent = nullptr);

    // The position of the chosen option, or none when dismissed.
    std::optional<int> chosen() const { return m_chosen; }

    // "Teknisyen seç" over the names of `people`: the person chosen, or none when dismissed or
    // when `owner` is no longer shown.
    static std::optional<Employee> chooseTechnician(QWidget* owner, const QList<Employee>& people);

protected:
    // A click is the whole answer.
    void check() override {}

private:
    QListWidget* m_list;
    std::optional<int> m_chosen;
};
