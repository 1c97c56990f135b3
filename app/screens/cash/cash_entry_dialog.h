#pragma once

#include <QDateTime>
#include <QList>

#include <optional>

#include "models/cash_entry.h"
#include "models/employee.h"
#include "models/project.h"
#include "widgets/form_dialog.h"

class LinkChoice;
class MoneyField;
class QButtonGroup;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;

// "Yeni Kayıt" or "Kaydı Düzenle": one income or expense of a book. Takes the entry in and
// gives it back as typed; a new entry may name a customer or supplier to book it on.
class CashEntryDialog : public FormDialog {
    Q_OBJECT
public:
    // The dialog's result when "Sil" was pressed.
    static constexpr int kDeleteRequested = 2;
    static inline const QString kAmountMessage = QStringLiteral("Geçerli bir tutar girin");

    // What the link fields offer. A list that could not be read comes with the reason.
    struct Choices {
        QList<Employee> persons;
        QList<Project> projects;
        QString personsFailure;
        QString projectsFailure;
    };

    // `persons` empty hides the person field, `projects` empty the project field.
    CashEntryDialog(const CashEntry& entry, bool isNew, const QList<Employee>& persons,
                    const QList<Project>& projects, QWidget* parent = nullptr);
    // As above; a list not read shows its field, unusable, with the reason under it, instead of
    // hiding it as if there were none. The entry's stored project stays as it was.
    CashEntryDialog(const CashEntry& entry, bool isNew, const Choices& choices,
                    QWidget* parent = nullptr);

    // The entry with the typed values, note and category trimmed.
    CashEntry record() const;
    std::optional<qint64> personId() const;

protected:
    void check() override;

private:
    void showType();
    // The field of a list that could not be read: disabled, marked by markChoiceUnread().
    void addUnreadChoice(const QString& label, const char* name, const QString& unreadText,
                         const QString& reason);
    // The picked image copied into the receipts folder; the reason shows when it cannot be.
    void pickPhoto();
    void showPhoto();

    CashEntry m_entry;
    QButtonGroup* m_type;
    MoneyField* m_amount;
    QLineEdit* m_note;
    QLineEdit* m_category;
    LinkChoice* m_person = nullptr;
    LinkChoice* m_project = nullptr;
    QPushButton* m_thumbnail;
    QPushButton* m_removePhoto;
    QDateTimeEdit* m_when;
    // What the time field showed on opening: the stored time unless the user changes it.
    QDateTime m_shownWhen;
};
