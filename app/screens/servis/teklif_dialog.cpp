#include "screens/servis/teklif_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "utils/turkish_format.h"

TeklifDialog::TeklifDialog(QWidget* parent) : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("teklifDialog"));
    setWindowTitle(QStringLiteral("Ön Teklif Gönder"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    auto* heading = new QLabel(QStringLiteral("Ön Teklif Gönder"), this);
    heading->setFont(AppTheme::current().titleMedium());
    column->addWidget(heading);
    auto* note = new QLabel(QStringLiteral("Müşteriye bildirdiğiniz tahmini tutarı girin — "
                                           "onaylayana kadar teknisyene atama yapılamaz."),
                            this);
    note->setWordWrap(true);
    column->addWidget(note);
    column->addWidget(new QLabel(QStringLiteral("Teklif tutarı"), this));
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("teklifAmount"));
    m_field->setPlaceholderText(QStringLiteral("₺ "));
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(m_field);
    m_field->setFocus();
    addAnswerRow(column, QStringLiteral("Gönder"), "teklifSend");
}

void TeklifDialog::accept()
{
    const std::optional<double> amount = TurkishFormat::parseAmount(m_field->text());
    if (!amount || *amount <= 0) {
        return;
    }
    m_amount = amount;
    CutCornerDialog::accept();
}
