#pragma once

#include <QStringList>

#include <optional>

#include <QCoroTask>

#include "engine/doc_category.h"
#include "widgets/cut_corner_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SettingsRow;
class UnsavedChangesGuard;

// The sheet that adds or changes one document type: name, keywords, validity and tracking.
// Typing in either text field makes it dirty, and leaving a dirty sheet asks first; the
// validity and the switch do not. "Kaydet" stores the type through the operations and closes.
class CategoryEditor : public CutCornerDialog {
    Q_OBJECT
public:
    // The validity choices, in the order the drop-down offers them (none: no expiry).
    static const QList<std::optional<int>>& validityChoices();
    // "Süresiz", or "{m} ay ({y} yıl)" with y the whole years in m months.
    static QString validityLabel(std::optional<int> months);

    explicit CategoryEditor(std::optional<DocCategory> type, QWidget* parent = nullptr);

    bool isDirty() const;
    bool isSaving() const { return m_saving; }
    QLineEdit* nameField() const { return m_name; }
    QLineEdit* keywordsField() const { return m_keywords; }
    QComboBox* validityField() const { return m_validity; }
    SettingsRow* trackedRow() const { return m_trackedRow; }
    QLabel* nameError() const { return m_nameError; }
    QPushButton* saveButton() const { return m_save; }
    UnsavedChangesGuard* guard() const { return m_guard; }

    QCoro::Task<> save();
    // Esc and the close button: through the unsaved-changes question.
    void reject() override;

private:
    void markDirty();

    std::optional<QString> m_previousName;
    UnsavedChangesGuard* m_guard;
    QLineEdit* m_name;
    QLabel* m_nameError;
    QLineEdit* m_keywords;
    QComboBox* m_validity;
    SettingsRow* m_trackedRow;
    QPushButton* m_save;
    bool m_tracked = false;
    bool m_saving = false;
    bool m_leaving = false;
};
