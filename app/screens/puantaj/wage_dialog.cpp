#include "screens/puantaj/wage_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "theme/material_icons.h"
#include "utils/validators.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/money_field.h"
#include "widgets/variant_button.h"

WageDialog::WageDialog(const Employee& person, QWidget* parent)
    : FormDialog(parent), m_person(person)
{
    setObjectName(QStringLiteral("wageDialog"));
    QVBoxLayout* column = startForm(QStringLiteral("Ücret ayarla"), "dialogTitle", Look::Compact);
    column->setContentsMargins(24, 20, 24, 16);

    m_salary =
        addField(QStringLiteral("salaryField"), QStringLiteral("Aylık maaş (₺)"),
                 QStringLiteral("Girilirse yevmiye yerine bu kullanılır"), person.monthlySalary);
    m_daily = addField(QStringLiteral("dailyWageField"),
                       QStringLiteral("Günlük ücret / yevmiye (₺)"), {}, person.dailyWage);
    m_overtime =
        addField(QStringLiteral("overtimeRateField"), QStringLiteral("Mesai saat ücreti (₺)"),
                 QStringLiteral("Boş bırakırsan otomatik"), person.overtimeHourlyRate);

    auto* caption = new QLabel(QStringLiteral("Aylık maaş orantısı için (opsiyonel):"), this);
    caption->setStyleSheet(QStringLiteral("color: grey;"));
    column->addWidget(caption);
    addDateRow(m_start, QStringLiteral("startDate"), QStringLiteral("İşe giriş tarihi"),
               person.startDate);
    addDateRow(m_end, QStringLiteral("endDate"), QStringLiteral("İşten çıkış (boşsa devam)"),
               person.endDate);
    addAnswers("saveButton");
}

WageDialog::AmountField WageDialog::addField(const QString& objectName, const QString& label,
                                             const QString& help, double value)
{
    QVBoxLayout* column = form();
    AmountField field;
    field.edit = addMoney(label, objectName.toLatin1().constData(),
                          {Validators::AmountSign::NotNegative, true});
    if (value > 0) {
        // Every decimal: rounding here would change the wage when only a date is edited.
        field.edit->setAmount(value);
    }
    if (!help.isEmpty()) {
        auto* helpLine = new QLabel(help, this);
        helpLine->setStyleSheet(QStringLiteral("color: grey;"));
        column->addWidget(helpLine);
    }
    const QByteArray errorName = (objectName + QStringLiteral("Error")).toLatin1();
    field.error = addMessage(errorName.constData(), column, MessageLook::Wrapped);
    field.edit->setMessageLabel(field.error);
    return field;
}

void WageDialog::addDateRow(DateRow& row, const QString& objectName, const QString& emptyText,
                            const std::optional<qint64>& ms)
{
    auto* line = new QHBoxLayout;
    row.emptyText = emptyText;
    if (ms) {
        row.date = QDateTime::fromMSecsSinceEpoch(*ms).date();
    }
    row.row =
        namedButton(objectName + QStringLiteral("Row"), this, {},
                    MaterialIcons::icon(QStringLiteral("event"), palette().text().color(), 20));
    row.row->setStyleSheet(QStringLiteral("text-align: left; padding: 6px 10px;"));
    line->addWidget(row.row, 1);
    row.clear = headToolButton(objectName + QStringLiteral("Clear"), QStringLiteral("clear"),
                               QStringLiteral("Temizle"), this, {}, 20);
    line->addWidget(row.clear);
    form()->addLayout(line);
    connect(row.row, &QPushButton::clicked, this, [this, &row] { pickDate(row); });
    connect(row.clear, &QToolButton::clicked, this, [this, &row] {
        row.date.reset();
        showDate(row);
    });
    showDate(row);
}

void WageDialog::showDate(DateRow& row)
{
    row.row->setText(row.date ? row.date->toString(QStringLiteral("dd.MM.yyyy")) : row.emptyText);
    row.clear->setVisible(row.date.has_value());
}

void WageDialog::pickDate(DateRow& row)
{
    if (const std::optional<QDate> picked = pickDay(row.date.value_or(QDate::currentDate()))) {
        row.date = *picked;
        showDate(row);
    }
}

void WageDialog::check()
{
    for (const AmountField* field : {&m_salary, &m_daily, &m_overtime}) {
        checkMoney(field->edit);
    }
}

Employee WageDialog::result() const
{
    Employee person = m_person;
    person.monthlySalary = m_salary.edit->amount();
    person.dailyWage = m_daily.edit->amount();
    person.overtimeHourlyRate = m_overtime.edit->amount();
    // The local day at 00:00; an emptied row clears the stored date.
    const auto msOf = [](const std::optional<QDate>& date) -> std::optional<qint64> {
        if (!date) {
            return std::nullopt;
        }
        return date->startOfDay().toMSecsSinceEpoch();
    };
    person.startDate = msOf(m_start.date);
    person.endDate = msOf(m_end.date);
    return person;
}
