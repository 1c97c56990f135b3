#include "screens/cari/mutabakat_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "screens/cari/cari_colors.h"
#include "screens/cari/day_picker_dialog.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/turkish_format.h"

MutabakatDialog::MutabakatDialog(qint64 employeeId, double balance, const QDateTime& opened,
                                 QWidget* parent)
    : CutCornerDialog(parent), m_employeeId(employeeId), m_when(opened)
{
    setObjectName(QStringLiteral("mutabakatDialog"));
    setWindowTitle(QStringLiteral("Mutabakat Kaydı Ekle"));
    setMinimumWidth(360);
    auto* column = new QVBoxLayout(this);
    auto* heading = new QLabel(windowTitle(), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(AppThemeData::scaled(headingFont, 1.25));
    column->addWidget(heading);

    column->addWidget(new QLabel(QStringLiteral("Mutabık kalınan bakiye"), this));
    m_balance = new QLineEdit(balanceText(balance), this);
    m_balance->setObjectName(QStringLiteral("mutabakatBalance"));
    m_balance->setPlaceholderText(QStringLiteral("₺ "));
    m_balance->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(m_balance);
    m_balanceError = new QLabel(this);
    m_balanceError->setObjectName(QStringLiteral("mutabakatBalanceError"));
    QPalette errorPalette = m_balanceError->palette();
    errorPalette.setColor(QPalette::WindowText, CariColors::overdue());
    m_balanceError->setPalette(errorPalette);
    m_balanceError->hide();
    column->addWidget(m_balanceError);
    connect(m_balance, &QLineEdit::textEdited, m_balanceError, &QLabel::hide);

    column->addWidget(new QLabel(QStringLiteral("Yöntem"), this));
    m_method = new QComboBox(this);
    m_method->setObjectName(QStringLiteral("mutabakatMethod"));
    for (int i = 0; i < kMutabakatYontemiCount; ++i) {
        m_method->addItem(CariMutabakat::methodLabel(static_cast<MutabakatYontemi>(i)), i);
    }
    column->addWidget(m_method);

    m_dayRow = new QPushButton(
        MaterialIcons::icon(QStringLiteral("calendar_today"), palette().text().color(), 18),
        QString(), this);
    m_dayRow->setObjectName(QStringLiteral("mutabakatDay"));
    m_dayRow->setFlat(true);
    m_dayRow->setStyleSheet(QStringLiteral("text-align: left;"));
    column->addWidget(m_dayRow);
    connect(m_dayRow, &QPushButton::clicked, this, &MutabakatDialog::pickDay);
    showDay();

    column->addWidget(new QLabel(QStringLiteral("Not (opsiyonel)"), this));
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("mutabakatNote"));
    column->addWidget(m_note);

    addAnswerRow(column, QStringLiteral("Kaydet"), "mutabakatSave");
    m_balance->setFocus();
}

QString MutabakatDialog::balanceText(double balance)
{
    // Rounded first so that a tiny negative rest does not read "-0.00".
    const double rounded = std::round(balance * 100.0) / 100.0;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 2);
}

void MutabakatDialog::pickDay()
{
    if (const std::optional<QDate> day = DayPickerDialog::pick(this, m_when.date())) {
        m_when = day->startOfDay();
        showDay();
    }
}

void MutabakatDialog::showDay()
{
    m_dayRow->setText(TurkishFormat::formatLongDate(m_when));
}

void MutabakatDialog::accept()
{
    if (!TurkishFormat::parseAmount(m_balance->text())) {
        m_balanceError->setText(kAmountMessage);
        m_balanceError->show();
        return;
    }
    CutCornerDialog::accept();
}

CariMutabakat MutabakatDialog::record() const
{
    return CariMutabakat(m_employeeId, m_when.toMSecsSinceEpoch(),
                         TurkishFormat::parseAmount(m_balance->text()).value_or(0),
                         static_cast<MutabakatYontemi>(m_method->currentData().toInt()),
                         m_note->text().trimmed());
}
