#include "screens/puantaj/advance_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "utils/turkish_format.h"
#include "theme/app_theme.h"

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
    m_amountField = new QLineEdit(this);
    m_amountField->setObjectName(QStringLiteral("advanceAmount"));
    m_amountField->setPlaceholderText(QStringLiteral("₺ "));
    m_amountField->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(m_amountField);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("advanceAmountError"));
    m_error->setStyleSheet(QStringLiteral("color: #C62828;"));
    m_error->hide();
    column->addWidget(m_error);
    connect(m_amountField, &QLineEdit::textEdited, m_error, &QLabel::hide);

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
    const std::optional<double> amount = TurkishFormat::parseAmount(m_amountField->text());
    if (!amount || *amount <= 0) {
        m_error->setText(QStringLiteral("Geçerli bir tutar girin"));
        m_error->show();
        return;
    }
    m_amount = *amount;
    CutCornerDialog::accept();
}
