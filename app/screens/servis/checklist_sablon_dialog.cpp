#include "screens/servis/checklist_sablon_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "screens/servis/servis_style.h"
#include "theme/app_theme.h"
#include "utils/validators.h"
#include "widgets/money_field.h"

ChecklistSablonDialog::ChecklistSablonDialog(const std::optional<ServisChecklistSablonu>& sablon,
                                             QWidget* parent)
    : CutCornerDialog(parent), m_template(sablon)
{
    setObjectName(QStringLiteral("checklistSablonDialog"));
    const QString title =
        sablon ? QStringLiteral("Şablonu Düzenle") : QStringLiteral("Yeni Şablon");
    QVBoxLayout* column = ServisStyle::dialogColumn(this, title);

    column->addWidget(new QLabel(QStringLiteral("Şablon adı"), this));
    m_name = new QLineEdit(sablon ? sablon->ad : QString(), this);
    m_name->setObjectName(QStringLiteral("sablonName"));
    column->addWidget(m_name);

    column->addWidget(new QLabel(QStringLiteral("Maddeler (her satıra bir madde)"), this));
    m_items =
        new QPlainTextEdit(sablon ? sablon->maddeler.join(QLatin1Char('\n')) : QString(), this);
    m_items->setObjectName(QStringLiteral("sablonItems"));
    m_items->setFixedHeight(QFontMetrics(m_items->font()).lineSpacing() * 8 + 16);
    column->addWidget(m_items);

    column->addWidget(new QLabel(QStringLiteral("Tahmini süre (dk, opsiyonel)"), this));
    m_minutes = new QLineEdit(
        sablon && sablon->tahminiSureDk ? QString::number(*sablon->tahminiSureDk) : QString(),
        this);
    m_minutes->setObjectName(QStringLiteral("sablonMinutes"));
    m_minutes->setInputMethodHints(Qt::ImhDigitsOnly);
    column->addWidget(m_minutes);
    m_minutesError =
        ServisStyle::fieldError(m_minutes, QStringLiteral("sablonMinutesError"), column);

    column->addWidget(new QLabel(QStringLiteral("Önerilen fiyat (₺, opsiyonel)"), this));
    m_price = new MoneyField(QStringLiteral("sablonPrice"),
                             {Validators::AmountSign::NotNegative, true,
                              QStringLiteral("Geçerli bir tutar girin (ör. 249,90).")},
                             this);
    if (sablon && sablon->onerilenFiyat) {
        m_price->setAmount(*sablon->onerilenFiyat);
    }
    column->addWidget(m_price);
    m_priceError = ServisStyle::fieldError(m_price, QStringLiteral("sablonPriceError"), column);
    m_price->setMessageLabel(m_priceError);

    addAnswerRow(column, QStringLiteral("Kaydet"), "sablonSave");
}

void ChecklistSablonDialog::accept()
{
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        m_record.reset();
        CutCornerDialog::accept();
        return;
    }
    m_minutesError->hide();
    m_priceError->hide();
    bool valid = true;
    std::optional<qint64> minutes;
    if (!m_minutes->text().trimmed().isEmpty()) {
        const Validators::WholeReading typed =
            Validators::readWholeNumber(m_minutes->text(), 0, kMostMinutes);
        minutes = typed.value;
        if (!minutes) {
            m_minutesError->setText(
                typed.aboveRange ? *typed.message
                                 : QStringLiteral("Dakikayı tam sayı olarak girin (ör. 45)."));
            m_minutesError->show();
            valid = false;
        }
    }
    std::optional<double> price;
    if (m_price->check()) {
        price = m_price->kurus() ? std::optional(m_price->amount()) : std::nullopt;
    } else {
        valid = false;
    }
    if (!valid) {
        return;
    }
    QStringList items;
    for (const QString& line : m_items->toPlainText().split(QLatin1Char('\n'))) {
        if (const QString item = line.trimmed(); !item.isEmpty()) {
            items.append(item);
        }
    }
    ServisChecklistSablonu record = m_template.value_or(ServisChecklistSablonu());
    record.ad = name;
    record.maddeler = items;
    record.tahminiSureDk = minutes;
    record.onerilenFiyat = price;
    m_record = record;
    CutCornerDialog::accept();
}
