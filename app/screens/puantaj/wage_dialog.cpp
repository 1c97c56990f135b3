#include "screens/puantaj/wage_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "utils/turkish_format.h"
#include "utils/validators.h"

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

    addAnswerRow(column, QStringLiteral("Kaydet"), "saveButton");
}

WageDialog::AmountField WageDialog::addField(const QString& objectName, const QString& label,
                                             const QString& help, double value)
{
    QVBoxLayout* column = columnOf(this);
    column->addWidget(new QLabel(label, this));
    AmountField field;
    field.edit = new QLineEdit(this);
    field.edit->setObjectName(objectName);
    field.edit->setPlaceholderText(QStringLiteral("₺ "));
    field.edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    if (value > 0) {
        // Every decimal: rounding here would change the wage when only a date is edited.
        field.edit->setText(TurkishFormat::formatNumber(value, QLocale::FloatingPointShortest));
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
    connect(field.edit, &QLineEdit::textEdited, field.error, &QLabel::hide);
    return field;
}

std::optional<double> WageDialog::read(const AmountField& field) const
{
    if (const std::optional<QString> message =
            Validators::validateOptionalAmount(field.edit->text())) {
        field.error->setText(*message);
        field.error->show();
        return std::nullopt;
    }
    return TurkishFormat::parseAmount(field.edit->text()).value_or(0.0);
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
    CutCornerDialog::accept();
}
