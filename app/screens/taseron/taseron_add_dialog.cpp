#include "screens/taseron/taseron_add_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "operations/taseron_operations.h"
#include "theme/app_theme.h"

TaseronAddDialog::TaseronAddDialog(qint64 firmId, QWidget* parent)
    : CutCornerDialog(parent), m_firmId(firmId)
{
    setObjectName(QStringLiteral("taseronAddDialog"));
    setWindowTitle(QStringLiteral("Çalışan Ekle"));
    const auto& theme = AppTheme::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(8);
    auto* heading = new QLabel(QStringLiteral("Çalışan Ekle"), this);
    heading->setObjectName(QStringLiteral("taseronAddTitle"));
    heading->setFont(theme.titleLarge());
    column->addWidget(heading);

    column->addWidget(new QLabel(QStringLiteral("Ad Soyad *"), this));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("taseronNameField"));
    column->addWidget(m_name);
    m_nameError = new QLabel(this);
    m_nameError->setObjectName(QStringLiteral("taseronNameError"));
    m_nameError->setStyleSheet(QStringLiteral("color: %1;").arg(theme.scheme.error.name()));
    m_nameError->hide();
    column->addWidget(m_nameError);
    connect(m_name, &QLineEdit::textEdited, m_nameError, &QLabel::hide);

    column->addWidget(new QLabel(QStringLiteral("Görev (opsiyonel)"), this));
    m_job = new QLineEdit(this);
    m_job->setObjectName(QStringLiteral("taseronJobField"));
    m_job->setPlaceholderText(QStringLiteral("ör. Kalıpçı"));
    column->addWidget(m_job);
    addAnswerRow(column, QStringLiteral("Ekle"), "taseronAddSave");
    setMinimumWidth(420);
    m_name->setFocus();
}

void TaseronAddDialog::accept()
{
    if (m_name->text().trimmed().isEmpty()) {
        m_nameError->setText(TaseronOperations::kNameMessage);
        m_nameError->show();
        return;
    }
    CutCornerDialog::accept();
}

TaseronCalisani TaseronAddDialog::member() const
{
    return TaseronCalisani(m_firmId, m_name->text().trimmed(), m_job->text().trimmed());
}
