/*
 * Asks for a crew member's name and job and builds the record for the firm given at construction.
 * The dialog stores nothing itself; the caller takes the record from member.
 */
#include "screens/taseron/taseron_add_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "operations/taseron_operations.h"

TaseronAddDialog::TaseronAddDialog(qint64 firmId, QWidget* parent)
    : FormDialog(parent), m_firmId(firmId)
{
    setObjectName(QStringLiteral("taseronAddDialog"));
    QVBoxLayout* column = startForm(QStringLiteral("Çalışan Ekle"), "taseronAddTitle");
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(8);

    m_name = addLine(QStringLiteral("Ad Soyad *"), "taseronNameField");
    m_nameError = addMessage("taseronNameError", nullptr, MessageLook::Body);
    // textEdited fires on the user's typing only, not on setText, so the message goes away once
    // the name is being corrected.
    connect(m_name, &QLineEdit::textEdited, m_nameError, &QLabel::hide);

    m_job = addLine(QStringLiteral("Görev (opsiyonel)"), "taseronJobField");
    m_job->setPlaceholderText(QStringLiteral("ör. Kalıpçı"));
    addAnswers("taseronAddSave", QStringLiteral("Ekle"));
    setMinimumWidth(420);
    m_name->setFocus();
}

// A name of spaces alone counts as empty, because the text is trimmed first.
void TaseronAddDialog::check()
{
    refuseIf(m_name->text().trimmed().isEmpty(), m_name, m_nameError,
             TaseronOperations::kNameMessage);
}

// Trims again, since check leaves the fields as typed. An empty job is accepted and passed on as
// an empty string.
TaseronCalisani TaseronAddDialog::member() const
{
    return TaseronCalisani(m_firmId, m_name->text().trimmed(), m_job->text().trimmed());
}
