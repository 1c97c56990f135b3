#include "screens/teklif/teklif_project_dialog.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/labelled_field.h"

TeklifProjectDialog::TeklifProjectDialog(const QString& proposal, QWidget* parent)
    : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("teklifProjectDialog"));
    setWindowTitle(QStringLiteral("Projeye Dönüştür"));
    setMinimumWidth(360);
    QVBoxLayout* column = paddedColumn(this, {24, 20, 24, 16});
    auto* title = fontLabel(windowTitle(), AppTheme::current().titleLarge(), this);
    column->addWidget(title);
    m_name = addLabelledLine(column, this, QStringLiteral("Proje adı"), "projectNameField");
    m_name->setText(proposal);
    addAnswerRow(column, QStringLiteral("Oluştur"), "projectCreate");
    m_name->setFocus();
}

QString TeklifProjectDialog::projectName() const
{
    return m_name->text().trimmed();
}
