#include "screens/settings/pin_set_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "theme/app_theme.h"

namespace {

constexpr int kPinLength = 4;

QLineEdit* pinField(QWidget* parent, const char* name, const QString& placeholder)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setPlaceholderText(placeholder);
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(kPinLength);
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    return field;
}

}  // namespace

PinSetDialog::PinSetDialog(QWidget* parent) : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("pinSetDialog"));
    setModal(true);
    setMinimumWidth(360);
    const AppThemeData& theme = AppTheme::current();
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);

    auto* title = new QLabel(QStringLiteral("4 haneli PIN belirle"), this);
    title->setFont(theme.titleLarge());
    layout->addWidget(title);

    m_pin = pinField(this, "pinField", QStringLiteral("PIN"));
    m_repeat = pinField(this, "pinRepeatField", QStringLiteral("PIN (tekrar)"));
    layout->addWidget(m_pin);
    layout->addWidget(m_repeat);

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("pinError"));
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(theme.scheme.error.name()));
    m_error->hide();
    layout->addWidget(m_error);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    cancel->setObjectName(QStringLiteral("pinCancel"));
    cancel->setProperty("variant", QStringLiteral("text"));
    auto* save = new QPushButton(QStringLiteral("Kaydet"), this);
    save->setObjectName(QStringLiteral("pinSave"));
    save->setProperty("variant", QStringLiteral("filled"));
    save->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    layout->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &PinSetDialog::save);
}

QString PinSetDialog::pin() const
{
    return m_pin->text();
}

QString PinSetDialog::error() const
{
    return m_error->isHidden() ? QString() : m_error->text();
}

void PinSetDialog::save()
{
    QString error;
    if (m_pin->text().size() != kPinLength) {
        error = QStringLiteral("PIN 4 haneli olmalı");
    } else if (m_repeat->text() != m_pin->text()) {
        error = QStringLiteral("PIN'ler eşleşmiyor");
    }
    if (error.isEmpty()) {
        accept();
        return;
    }
    m_error->setText(error);
    m_error->show();
}

std::optional<QString> PinSetDialog::ask(QWidget* parent)
{
    PinSetDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.pin();
}
