#pragma once

#include <QStringList>

#include <optional>

#include "widgets/form_dialog.h"

class QListWidget;

// A titled list of options; a click on one closes the dialog with it, Esc with none.
class ChoiceDialog : public FormDialog {
    Q_OBJECT
public:
    ChoiceDialog(const QString& title, const QStringList& options, QWidget* parent = nullptr);

    // The position of the chosen option, or none when dismissed.
    std::optional<int> chosen() const { return m_chosen; }

protected:
    // A click is the whole answer.
    void check() override {}

private:
    QListWidget* m_list;
    std::optional<int> m_chosen;
};
