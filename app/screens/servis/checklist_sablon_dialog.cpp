/*
 * Turns a checklist template into form fields and back. The constructor fills the fields from the
 * given template or leaves them empty for a new one, and check() reads them into m_record. The
 * caller takes the result from record(), which holds a value only after a reading in which nothing
 * was refused.
 */
#include "screens/servis/checklist_sablon_dialog.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "utils/validators.h"
#include "widgets/labelled_field.h"
#include "widgets/money_field.h"

ChecklistSablonDialog::ChecklistSablonDialog(const std::optional<ServisChecklistSablonu>& sablon,
                                             QWidget* parent)
    : FormDialog(parent), m_template(sablon)
{
    setObjectName(QStringLiteral("checklistSablonDialog"));
    QVBoxLayout* column =
        startForm(sablon ? QStringLiteral("Şablonu Düzenle") : QStringLiteral("Yeni Şablon"),
                  "dialogTitle", Look::Medium);
    m_name = addLine(QStringLiteral("Şablon adı"), "sablonName", sablon ? sablon->ad : QString());

    m_items = addLabelledText(column, this, QStringLiteral("Maddeler (her satıra bir madde)"),
                              "sablonItems", 8);
    m_items->setPlainText(sablon ? sablon->maddeler.join(QLatin1Char('\n')) : QString());

    m_minutes = addLine(
        QStringLiteral("Tahmini süre (dk, opsiyonel)"), "sablonMinutes",
        sablon && sablon->tahminiSureDk ? QString::number(*sablon->tahminiSureDk) : QString());
    m_minutes->setInputMethodHints(Qt::ImhDigitsOnly);
    m_minutesError = addMessageFor(m_minutes, "sablonMinutesError", nullptr, MessageLook::Wrapped);

    m_price = addMoney(QStringLiteral("Önerilen fiyat (₺, opsiyonel)"), "sablonPrice",
                       {Validators::AmountSign::NotNegative, true,
                        QStringLiteral("Geçerli bir tutar girin (ör. 249,90).")});
    if (sablon && sablon->onerilenFiyat) {
        m_price->setAmount(*sablon->onerilenFiyat);
    }
    m_price->setMessageLabel(
        addMessageFor(m_price, "sablonPriceError", nullptr, MessageLook::Wrapped));

    addAnswers("sablonSave");
}

void ChecklistSablonDialog::check()
{
    // Cleared first, so that a refused reading does not leave the result of an earlier one behind.
    m_record.reset();
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        return;
    }
    const Validators::WholeReading minutes =
        Validators::readWholeNumber(m_minutes->text(), 0, kMostMinutes);
    // Blank minutes are allowed and mean no estimate. Text such as "abc" is refused with the
    // message below, while 20000 exceeds the limit of 10080 and gets the reader's own message.
    const bool minutesRead = refuseIf(
        !m_minutes->text().trimmed().isEmpty() && !minutes.value, m_minutes, m_minutesError,
        minutes.aboveRange ? minutes.message.value_or(QString())
                           : QStringLiteral("Dakikayı tam sayı olarak girin (ör. 45)."));
    const bool priceRead = checkMoney(m_price);
    // Both fields are checked before returning, so two mistakes show their messages together.
    if (!minutesRead || !priceRead) {
        return;
    }
    QStringList items;
    // Blank lines are dropped and the rest trimmed: "Filtre", an empty line and " Yağ " give two
    // items.
    for (const QString& line : m_items->toPlainText().split(QLatin1Char('\n'))) {
        if (const QString item = line.trimmed(); !item.isEmpty()) {
            items.append(item);
        }
    }
    // Starts from the template being edited, so fields the form does not show, such as the id, are
    // kept.
    ServisChecklistSablonu record = m_template.value_or(ServisChecklistSablonu());
    record.ad = name;
    record.maddeler = items;
    record.tahminiSureDk = minutes.value;
    record.onerilenFiyat = m_price->kurus() ? std::optional(m_price->amount()) : std::nullopt;
    m_record = record;
}
