#pragma once

#include <optional>

#include "models/servis_checklist_sablonu.h"
#include "widgets/form_dialog.h"

class MoneyField;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// A checklist template's name, items (one a line), estimated minutes and suggested price.
// "Kaydet" with an empty name closes with nothing to save; minutes or a price that cannot be
// read keep the dialog open with a message under the field.
class ChecklistSablonDialog : public FormDialog {
    Q_OBJECT
public:
    // A week of work; beyond it the estimate is a slip of the keyboard.
    static constexpr qint64 kMostMinutes = 7 * 24 * 60;

    explicit ChecklistSablonDialog(const std::optional<ServisChecklistSablonu>& sablon,
                                   QWidget* parent = nullptr);

    // The template as typed, or none when the name was left empty.
    const std::optional<ServisChecklistSablonu>& record() const { return m_record; }

protected:
    void check() override;

private:
    std::optional<ServisChecklistSablonu> m_template;
    std::optional<ServisChecklistSablonu> m_record;
    QLineEdit* m_name;
    QPlainTextEdit* m_items;
    QLineEdit* m_minutes;
    QLabel* m_minutesError;
    MoneyField* m_price;
};
