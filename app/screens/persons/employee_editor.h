#pragma once

#include <QHash>
#include <QJsonObject>

#include <optional>

#include <QCoroTask>

#include "models/employee.h"
#include "widgets/editor_page.h"

class AppState;
class MoneyField;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// The form of one person, new or stored, as a page. A new person's input is kept as the draft
// "employee_new"; a stored person's change makes leaving ask first. The person is edited as a
// copy: a refused save leaves AppState as it was and the form open with its input.
class EmployeeEditor : public EditorPage {
    Q_OBJECT
public:
    static inline const QString kDraftKey = QStringLiteral("employee_new");
    // The colour choices as stored ARGB values.
    static const QList<qint64>& colors();

    EmployeeEditor(AppState& state, std::optional<Employee> person, QWidget* parent = nullptr);

    // How often the duplicate warning changed its person.
    int duplicateRedraws() const { return m_duplicateRedraws; }

    // A stored wage as the field shows it; empty for 0 or less.
    static QString wageText(double wage);

protected:
    // Shows each field's message; true when every field is acceptable.
    bool validate() override;
    // Stores the person through AppState.
    QCoro::Task<bool> write() override;

private:
    // Adds `field` when given (a money field), else a plain line edit.
    QLineEdit* addLine(QWidget* page, const char* objectName, const QString& label,
                       const QString& hint, int maxLength, const QString& help = {},
                       QLineEdit* field = nullptr);
    QLabel* addError(QWidget* page, const char* objectName);
    void fill(const Employee& person);
    QJsonObject collectDraft() const;
    void applyDraft(const QJsonObject& draft);
    void resetForm();
    void setRole(const QString& role);
    void setColor(qint64 color);
    void setPhotoPath(const QString& path);
    void showPhoto();
    void openPhotoMenu();
    void pickPhoto();
    void checkDuplicate();
    void optionChanged();

    AppState& m_state;
    std::optional<Employee> m_person;

    QLineEdit* m_name;
    QLineEdit* m_phone;
    QLineEdit* m_email;
    QLineEdit* m_iban;
    QLineEdit* m_bank;
    QPlainTextEdit* m_invoiceAddr;
    QLineEdit* m_idNo;
    QLineEdit* m_aliases;
    MoneyField* m_wage;
    QPlainTextEdit* m_note;
    QLabel* m_nameLabel;
    QLabel* m_nameError;
    QLabel* m_phoneError;
    QLabel* m_emailError;
    QLabel* m_ibanError;
    QLabel* m_wageError;
    QWidget* m_duplicateRow;
    QLabel* m_duplicate;
    QWidget* m_wageBox;
    QCheckBox* m_subcontractor;
    QToolButton* m_photoButton;
    QHash<QString, QAbstractButton*> m_roleChips;
    QList<QToolButton*> m_swatches;

    QString m_role = QStringLiteral("calisan");
    qint64 m_color = Employee::kDefaultColor;
    QString m_photoPath;
    std::optional<qint64> m_duplicateId;
    int m_duplicateRedraws = 0;
};
