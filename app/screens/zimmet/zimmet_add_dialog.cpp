#include "screens/zimmet/zimmet_add_dialog.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "operations/zimmet_operations.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/turkish_format.h"
#include "widgets/date_picker_dialog.h"

namespace {

const QDate kFirstHandOverDay(2015, 1, 1);
const QDate kLastHandOverDay(2100, 1, 1);

QLabel* zimmetErrorLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::current().scheme.error.name()));
    label->hide();
    return label;
}

}  // namespace

ZimmetAddDialog::ZimmetAddDialog(qint64 personId, qint64 nowMs, QWidget* parent)
    : CutCornerDialog(parent), m_personId(personId), m_date(nowMs)
{
    setObjectName(QStringLiteral("zimmetAddDialog"));
    setWindowTitle(QStringLiteral("Yeni Zimmet"));
    const auto& theme = AppTheme::current();
    m_picker = [this](const QDate& initial, const QDate& first, const QDate& last) {
        return DatePickerDialog::pick(this, initial, first, last);
    };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(8);
    auto* heading = new QLabel(QStringLiteral("Yeni Zimmet"), this);
    heading->setObjectName(QStringLiteral("zimmetAddTitle"));
    heading->setFont(theme.titleLarge());
    column->addWidget(heading);

    column->addWidget(new QLabel(QStringLiteral("Ekipman adı"), this));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("zimmetNameField"));
    m_name->setPlaceholderText(QStringLiteral("ör. Baret"));
    column->addWidget(m_name);
    m_nameError = zimmetErrorLabel(QStringLiteral("zimmetNameError"), this);
    column->addWidget(m_nameError);
    connect(m_name, &QLineEdit::textEdited, m_nameError, &QLabel::hide);

    column->addWidget(new QLabel(QStringLiteral("Adet"), this));
    m_quantity = new QLineEdit(QStringLiteral("1"), this);
    m_quantity->setObjectName(QStringLiteral("zimmetQuantityField"));
    m_quantity->setInputMethodHints(Qt::ImhDigitsOnly);
    column->addWidget(m_quantity);
    m_quantityError = zimmetErrorLabel(QStringLiteral("zimmetQuantityError"), this);
    column->addWidget(m_quantityError);
    connect(m_quantity, &QLineEdit::textEdited, m_quantityError, &QLabel::hide);

    m_dateRow = new QPushButton(this);
    m_dateRow->setObjectName(QStringLiteral("zimmetAddDateRow"));
    m_dateRow->setProperty("variant", QStringLiteral("text"));
    m_dateRow->setIcon(
        MaterialIcons::icon(QStringLiteral("calendar_today"), theme.scheme.onSurface, 18));
    connect(m_dateRow, &QPushButton::clicked, this, &ZimmetAddDialog::pickDate);
    column->addWidget(m_dateRow, 0, Qt::AlignLeft);

    column->addWidget(new QLabel(QStringLiteral("Not (opsiyonel)"), this));
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("zimmetNoteField"));
    column->addWidget(m_note);
    addAnswerRow(column, QStringLiteral("Kaydet"), "zimmetAddSave");
    setMinimumWidth(420);
    showDate();
    m_name->setFocus();
}

void ZimmetAddDialog::accept()
{
    bool ok = true;
    if (m_name->text().trimmed().isEmpty()) {
        m_nameError->setText(ZimmetOperations::kNameMessage);
        m_nameError->show();
        ok = false;
    }
    if (!ZimmetOperations::readQuantity(m_quantity->text())) {
        m_quantityError->setText(ZimmetOperations::kQuantityMessage);
        m_quantityError->show();
        ok = false;
    }
    if (ok) {
        CutCornerDialog::accept();
    }
}

ZimmetKaydi ZimmetAddDialog::item() const
{
    ZimmetKaydi item(m_personId, m_name->text().trimmed(),
                     ZimmetOperations::readQuantity(m_quantity->text()).value_or(1), m_date,
                     m_note->text().trimmed());
    return item;
}

void ZimmetAddDialog::showDate()
{
    m_dateRow->setText(QStringLiteral("Veriliş: ") +
                       TurkishFormat::formatLongDate(QDateTime::fromMSecsSinceEpoch(m_date)));
}

void ZimmetAddDialog::pickDate()
{
    const QDate initial = QDateTime::fromMSecsSinceEpoch(m_date).date();
    if (const std::optional<QDate> day = m_picker(initial, kFirstHandOverDay, kLastHandOverDay)) {
        m_date = day->startOfDay().toMSecsSinceEpoch();
        showDate();
    }
}
