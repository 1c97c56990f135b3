#pragma once

#include <QBoxLayout>
#include <QColor>
#include <QDate>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "utils/validators.h"
#include "widgets/cut_corner_dialog.h"
#include "widgets/day_row.h"

class LinkChoice;
class QButtonGroup;
class MoneyField;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScreen;
class QWidget;

// A small dialog that takes a record's fields: its title, labelled fields with their messages
// under them, "Vazgeç" and "Kaydet". A dialog builds its fields on form(), checks them in
// check() and gives its record back. "Kaydet" runs check(): every refusal shows its message,
// the highest field in error takes the focus, and the dialog closes only when none is refused.
class FormDialog : public CutCornerDialog {
    Q_OBJECT
public:
    // How a field's message looks: small in the error colour (the default), the same wrapping
    // its lines, in the error colour in the body font, or in the body font wrapping its lines in
    // a deeper red (the service dialogs).
    enum class MessageLook { Small, SmallWrapped, Body, Wrapped };

    // How the column looks: the form's margins with the title in the large title font, the
    // layout's own margins with the title in bold a quarter larger (the account dialogs), the
    // form's margins with the title in the medium title font (the service dialogs), or the
    // layout's own margins with the title in the body font (the cash books' dialogs).
    enum class Look { Form, Compact, Medium, Plain };

    explicit FormDialog(QWidget* parent = nullptr, Frame frame = Frame::cutCorner);

    // Runs check(); closes with an answer only when nothing was refused.
    void accept() override;
    // On the first showing, a form taller than its screen gets its fields in a scroll area
    // between the title and the answers, so that the answers stay in sight.
    void setVisible(bool visible) override;

    // The room a dialog may take in height on `screen`: its free height less a margin.
    static int roomOn(const QScreen* screen);

    // Shows `message` in `label`; an empty one hides it.
    static void showRefusal(QLabel* label, const QString& message);

    // The bold title a quarter larger of the compact look.
    static QFont compactTitleFont(const QFont& base);

    // Picks a day between `first` and `last`, opened on `initial`; none when dismissed.
    using DatePicker = std::function<std::optional<QDate>(const QDate& initial, const QDate& first,
                                                          const QDate& last)>;
    // What pickDay() asks instead of the calendar dialog.
    void setDatePicker(DatePicker picker) { m_picker = std::move(picker); }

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
    // A row of chips of which one is chosen, each named `namePrefix` + its id, the ids counted
    // from `firstId`; the group tells the chosen one (idClicked).
    QButtonGroup* addChips(const QStringList& labels, const QString& namePrefix, int firstId = 0,
                           QBoxLayout* into = nullptr);
    // A hidden message for the field above it.
    QLabel* addMessage(const char* name, QBoxLayout* into = nullptr,
                       MessageLook look = MessageLook::Small);
    // The same, not yet placed: for a layout of the dialog's own (a form layout's row).
    QLabel* makeMessage(const char* name, MessageLook look = MessageLook::Small);
    // The messages made from here on in `color` instead of the theme's error colour.
    void setMessageColor(const QColor& color) { m_messageColor = color; }
    // The same for `field`, hidden again as soon as the field is edited.
    QLabel* addMessageFor(QLineEdit* field, const char* name, QBoxLayout* into = nullptr,
                          MessageLook look = MessageLook::Small);
    // "Vazgeç" and the accepting button named `acceptName`, under the fields; returns the latter.
    QPushButton* addAnswers(const char* acceptName,
                            const QString& acceptText = QStringLiteral("Kaydet"));
    // The same in the window system's button box, "Vazgeç" named `cancelName`; the accepting
    // button is the default one only when asked. Returns the box for a button of the dialog's
    // own.
    QDialogButtonBox* addBoxAnswers(const char* acceptName, const QString& acceptText,
                                    const char* cancelName, bool acceptIsDefault = false);

    // The dialog's rules, called by accept(): each one reports through refuseIf or checkMoney.
    virtual void check() = 0;
    // Shows `message` under `field` in `label` when `refused` and hides it otherwise; without a
    // label the field is refused without a word. Returns whether the field passed.
    bool refuseIf(bool refused, QWidget* field, QLabel* label, const QString& message);
    // The money field's own rule (MoneyField::check), its message under it.
    bool checkMoney(MoneyField* field);

    // Asks for a day between `first` and `last`, opened on `initial`: in the calendar dialog
    // unless setDatePicker() gave another picker.
    std::optional<QDate> pickDay(const QDate& initial, const QDate& first = QDate(2015, 1, 1),
                                 const QDate& last = QDate(2100, 1, 1));
    // A day row added to `into` (else the form), picking through pickDay(), in pickDay()'s
    // range unless `spec` gives one.
    DayRow* addDayRow(DayRow::Spec spec, QBoxLayout* into = nullptr);

private:
    // Moves the fields into a scroll area when the form is taller than `room`.
    void fitInto(int room);
    // After a refusal: room for the messages it showed.
    void growToShowMessages();

    QVBoxLayout* m_form = nullptr;
    bool m_fitted = false;
    QColor m_messageColor;
    QList<QWidget*> m_refused;
    DatePicker m_picker;
};
