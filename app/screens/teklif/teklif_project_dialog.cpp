/*
 * Asks for a project's name in a one-field form that starts with the proposed name.
 */
#include "screens/teklif/teklif_project_dialog.h"

#include <QLineEdit>

TeklifProjectDialog::TeklifProjectDialog(const QString& proposal, QWidget* parent)
    : FormDialog(parent)
{
    setObjectName(QStringLiteral("teklifProjectDialog"));
    setMinimumWidth(360);
    startForm(QStringLiteral("Projeye Dönüştür"));
    m_name = addLine(QStringLiteral("Proje adı"), "projectNameField", proposal);
    addAnswers("projectCreate", QStringLiteral("Oluştur"));
    m_name->setFocus();
}

// A name of spaces alone comes back empty, which TeklifScreen::convertToProject() takes as no
// answer.
QString TeklifProjectDialog::projectName() const
{
    return m_name->text().trimmed();
}
