/*
 * Asks for a new PIN twice and accepts only when PinFields::newPinProblem() has nothing to object
 * to. save() turns its answer into either a close or a message in m_error. pin() reads the first
 * field directly, so its text counts as checked only after the dialog was accepted.
 */
#include "screens/settings/pin_set_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/dialog_column.h"
#include "widgets/form_errors.h"
#include "widgets/pin_fields.h"

PinSetDialog::PinSetDialog(QWidget* parent) : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("pinSetDialog"));
    setModal(true);
    setMinimumWidth(360);
    QVBoxLayout* layout = dialogColumn(this, QStringLiteral("4 haneli PIN belirle"), 12);

    m_pin = PinFields::field(QStringLiteral("pinField"), QStringLiteral("PIN"), this);
    m_repeat =
        PinFields::field(QStringLiteral("pinRepeatField"), QStringLiteral("PIN (tekrar)"), this);
    layout->addWidget(m_pin);
    layout->addWidget(m_repeat);

    m_error = FormErrors::message("pinError", this, false, {}, 0);
    layout->addWidget(m_error);

    const AnswerButtons buttons = addAnswerButtons(layout, QStringLiteral("Vazgeç"), "pinCancel",
                                                   QStringLiteral("Kaydet"), "pinSave");
    connect(buttons.other, &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons.main, &QPushButton::clicked, this, &PinSetDialog::save);
}

QString PinSetDialog::pin() const
{
    return m_pin->text();
}

// isHidden() looks at the label's own state, so a message is reported even while the dialog is not
// on screen, where isVisible() would be false.
QString PinSetDialog::error() const
{
    return m_error->isHidden() ? QString() : m_error->text();
}

void PinSetDialog::save()
{
    const QString error = PinFields::newPinProblem(m_pin->text(), m_repeat->text());
    // An empty text means the pair is fine. An earlier message needs no clearing then, because the
    // dialog closes.
    if (error.isEmpty()) {
        accept();
        return;
    }
    m_error->setText(error);
    m_error->show();
}
