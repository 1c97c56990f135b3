#pragma once

#include <QBoxLayout>
#include <QFont>
#include <QList>
#include <QString>

#include "utils/validators.h"
#include "widgets/cut_corner_dialog.h"

class LinkChoice;
class MoneyField;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A small dialog that takes a record's fields: its title, labelled fields with their messages
// under them, "Vazgeç" and "Kaydet". A dialog builds its fields on form(), checks them in
// check() and gives its record back. "Kaydet" runs check(): every refusal shows its message,
// the highest field in error takes the focus, and the dialog closes only when none is refused.
class FormDialog : public CutCornerDialog {
    Q_OBJECT
public:
    // How a field's message looks: small in the error colour (the default), the same wrapping
    // its lines, or in the error colour in the body font.
    enum class MessageLook { Small, SmallWrapped, Body };

    // How the column looks: the form's margins with the title in the large title font, or the
    // layout's own margins with the title in bold a quarter larger (the account dialogs).
    enum class Look { Form, Compact };

    explicit FormDialog(QWidget* parent = nullptr);

    // Runs check(); closes with an answer only when nothing was refused.
    void accept() override;

    // Shows `message` in `label`; an empty one hides it.
    static void showRefusal(QLabel* label, const QString& message);

    // The bold title a quarter larger of the compact look.
    static QFont compactTitleFont(const QFont& base);

protected:
    // The dialog's column with its title (also the window's title), named `titleName`.
    QVBoxLayout* startForm(const QString& title, const char* titleName = "dialogTitle",
                           Look look = Look::Form);
    QVBoxLayout* form() const { return m_form; }

    // One choice chip of a row; `id` is what the row's group tells of it.
    struct Chip {
        QString label;
        QString name;
        int id;
    };
    // A row of exclusive choice chips, the one of `chosen` checked, in `into` (the form's column
    // when null); the group tells a click by the chip's id.
    QButtonGroup* addChips(const QList<Chip>& chips, int chosen, QBoxLayout* into = nullptr);

    // A part of the form shown or hidden as one: a column without margins in its own widget,
    // added to `into` (the form's column when null).
    struct Section {
        QWidget* widget;
        QVBoxLayout* column;
    };
    Section addSection(QBoxLayout* into = nullptr);

    // Two columns side by side, each half the width, under the fields so far.
    struct Pair {
        QVBoxLayout* left;
        QVBoxLayout* right;
    };
    Pair addPair();

    // A field under its label, in `into` (the form's column when null).
    QLineEdit* addLine(const QString& label, const char* name, const QString& text = {},
                       QBoxLayout* into = nullptr);
    LinkChoice* addChoice(const QString& label, const char* name, QBoxLayout* into = nullptr);
    MoneyField* addMoney(const QString& label, const char* name,
                         const Validators::AmountRule& rule = {}, QBoxLayout* into = nullptr);
    // A hidden message for the field above it.
    QLabel* addMessage(const char* name, QBoxLayout* into = nullptr,
                       MessageLook look = MessageLook::Small);
    // "Vazgeç" and the accepting button named `acceptName`, under the fields; returns the latter.
    QPushButton* addAnswers(const char* acceptName,
                            const QString& acceptText = QStringLiteral("Kaydet"));

    // The dialog's rules, called by accept(): each one reports through refuseIf or checkMoney.
    virtual void check() = 0;
    // Shows `message` under `field` in `label` when `refused` and hides it otherwise. Returns
    // whether the field passed.
    bool refuseIf(bool refused, QWidget* field, QLabel* label, const QString& message);
    // The money field's own rule (MoneyField::check), its message under it.
    bool checkMoney(MoneyField* field);

private:
    QVBoxLayout* m_form = nullptr;
    QList<QWidget*> m_refused;
};
