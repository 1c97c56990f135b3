#include "screens/puantaj/advance_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "widgets/money_field.h"

AdvanceDialog::AdvanceDialog(QWidget* parent) : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("advanceDialog"));
    setWindowTitle(QStringLiteral("Avans ekle"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    auto* title = new QLabel(QStringLiteral("Avans ekle"), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont = AppThemeData::scaled(titleFont, 1.25);
    title->setFont(titleFont);
    column->addWidget(title);

    column->addWidget(new QLabel(QStringLiteral("Tutar (₺)"), this));
    m_amountField = new MoneyField(QStringLiteral("advanceAmount"), {}, this);
    column->addWidget(m_amountField);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("advanceAmountError"));
    m_error->setStyleSheet(QStringLiteral("color: #C62828;"));
    m_error->hide();
    column->addWidget(m_error);
    m_amountField->setMessageLabel(m_error);

    column->addWidget(new QLabel(QStringLiteral("Not (opsiyonel)"), this));
    m_noteField = new QLineEdit(this);
    m_noteField->setObjectName(QStringLiteral("advanceNote"));
    column->addWidget(m_noteField);

    addAnswerRow(column, QStringLiteral("Ekle"), "addButton");
    m_amountField->setFocus();
}

QString AdvanceDialog::note() const
{
    return m_noteField->text().trimmed();
}

void AdvanceDialog::accept()
{
    if (!m_amountField->check()) {
        return;
    }
    m_amount = m_amountField->amount();
    CutCornerDialog::accept();
}
