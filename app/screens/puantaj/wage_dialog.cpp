#include "screens/puantaj/wage_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/validators.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/money_field.h"

namespace {
QVBoxLayout* columnOf(QWidget* dialog)
{
    return static_cast<QVBoxLayout*>(dialog->layout());
}
}  // namespace

WageDialog::WageDialog(const Employee& person, QWidget* parent)
    : CutCornerDialog(parent), m_result(person)
{
    setObjectName(QStringLiteral("wageDialog"));
    setWindowTitle(QStringLiteral("Ücret ayarla"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    auto* title = new QLabel(QStringLiteral("Ücret ayarla"), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(AppThemeData::scaled(titleFont, 1.25));
    column->addWidget(title);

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

    m_picker = [](QWidget* parent, const QDate& initial) {
        return DatePickerDialog::pick(parent, initial, QDate(2015, 1, 1), QDate(2100, 1, 1));
    };
    addAnswerRow(column, QStringLiteral("Kaydet"), "saveButton");
}

WageDialog::AmountField WageDialog::addField(const QString& objectName, const QString& label,
                                             const QString& help, double value)
{
    QVBoxLayout* column = columnOf(this);
    column->addWidget(new QLabel(label, this));
    AmountField field;
    field.edit = new MoneyField(objectName, {Validators::AmountSign::NotNegative, true}, this);
    if (value > 0) {
        // Every decimal: rounding here would change the wage when only a date is edited.
        field.edit->setAmount(value);
    }
    column->addWidget(field.edit);
    if (!help.isEmpty()) {
        auto* helpLine = new QLabel(help, this);
        helpLine->setStyleSheet(QStringLiteral("color: grey;"));
        column->addWidget(helpLine);
    }
    field.error = new QLabel(this);
    field.error->setObjectName(objectName + QStringLiteral("Error"));
    field.error->setStyleSheet(QStringLiteral("color: #C62828;"));
    field.error->hide();
    column->addWidget(field.error);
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
    row.row = new QPushButton(this);
    row.row->setObjectName(objectName + QStringLiteral("Row"));
    row.row->setIcon(MaterialIcons::icon(QStringLiteral("event"), palette().text().color(), 20));
    row.row->setStyleSheet(QStringLiteral("text-align: left; padding: 6px 10px;"));
    line->addWidget(row.row, 1);
    row.clear = new QToolButton(this);
    row.clear->setObjectName(objectName + QStringLiteral("Clear"));
    row.clear->setAutoRaise(true);
    row.clear->setIcon(MaterialIcons::icon(QStringLiteral("clear"), palette().text().color(), 20));
    row.clear->setToolTip(QStringLiteral("Temizle"));
    line->addWidget(row.clear);
    columnOf(this)->addLayout(line);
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
    if (const std::optional<QDate> picked =
            m_picker(this, row.date.value_or(QDate::currentDate()))) {
        row.date = *picked;
        showDate(row);
    }
}

std::optional<double> WageDialog::read(const AmountField& field) const
{
    if (!field.edit->check()) {
        return std::nullopt;
    }
    return field.edit->amount();
}

void WageDialog::accept()
{
    const std::optional<double> salary = read(m_salary);
    const std::optional<double> daily = read(m_daily);
    const std::optional<double> overtime = read(m_overtime);
    if (!salary || !daily || !overtime) {
        return;
    }
    m_result.monthlySalary = *salary;
    m_result.dailyWage = *daily;
    m_result.overtimeHourlyRate = *overtime;
    // The local day at 00:00; an emptied row clears the stored date.
    const auto msOf = [](const std::optional<QDate>& date) -> std::optional<qint64> {
        if (!date) {
            return std::nullopt;
        }
        return date->startOfDay().toMSecsSinceEpoch();
    };
    m_result.startDate = msOf(m_start.date);
    m_result.endDate = msOf(m_end.date);
    CutCornerDialog::accept();
}
