#pragma once

#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

// A typed amount in a dialog's column: its label, the field with the "₺ " prefix, and the
// message under it after a refused save, gone again once the field is edited.
class MoneyField {
public:
    static inline const QString kMessage = QStringLiteral("Geçerli bir tutar girin");

    // The field is named `name`, its message `name` + "Error".
    MoneyField(QVBoxLayout* column, QWidget* owner, const QString& label, const QString& name,
               const QString& text = {});

    QLineEdit* edit() const { return m_edit; }
    // The amount read the program's one way; none for an empty text or no number.
    std::optional<double> value() const;
    void refuse();

private:
    QLineEdit* m_edit;
    QLabel* m_message;
};
