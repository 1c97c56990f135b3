#include "screens/teklif/teklif_project_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "widgets/hint_label.h"

TeklifProjectDialog::TeklifProjectDialog(const QString& proposal, QWidget* parent)
    : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("teklifProjectDialog"));
    setWindowTitle(QStringLiteral("Projeye Dönüştür"));
    setMinimumWidth(360);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    auto* title = fontLabel(windowTitle(), AppTheme::current().titleLarge(), this);
    column->addWidget(title);
    column->addWidget(new QLabel(QStringLiteral("Proje adı"), this));
    m_name = new QLineEdit(proposal, this);
    m_name->setObjectName(QStringLiteral("projectNameField"));
    column->addWidget(m_name);
    addAnswerRow(column, QStringLiteral("Oluştur"), "projectCreate");
    m_name->setFocus();
}

QString TeklifProjectDialog::projectName() const
{
    return m_name->text().trimmed();
}
