#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>
#include <optional>

#include "models/employee.h"

class QVBoxLayout;

// One person's card: contact rows with copy, call and IBAN sharing, the doors to what the
// program keeps about the person by role, and "Düzenle" and "Sil". It changes no data; each
// door, edit and delete first closes the sheet and is then reported.
class PersonDetailSheet : public QDialog {
    Q_OBJECT
public:
    // The current account is a door only where the table offers it (it lives on each machine).
    explicit PersonDetailSheet(const Employee& person, QWidget* parent = nullptr);

    // The "tel:" address of a stored phone: every blank removed; none when nothing is left.
    static std::optional<QUrl> telUrl(const QString& phone);
    // The shared text: the name, the bank name when there is one, the IBAN.
    static QString ibanShareText(const Employee& person);

signals:
    void editRequested();
    void deleteRequested();
    // A door by its row title; the screens behind them open as pages.
    void destinationChosen(const QString& title);

private:
    QWidget* contactRow(const QString& objectName, const QString& icon, const QString& text,
                        std::function<void()> tap, QWidget* trailing);
    QWidget* copyButton(const QString& text, const QString& label);
    void copy(const QString& text, const QString& label);
    void call(const QString& phone);
    void shareIban();
    void addDestination(QVBoxLayout* layout, const QString& icon, const QString& title,
                        const QString& subtitle);

    Employee m_person;
};
