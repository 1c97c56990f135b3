#include "screens/mail/mail_form.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "services/platform_error.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"

namespace MailForm {

QLineEdit* addField(QBoxLayout* layout, QWidget* parent, const char* objectName,
                    const QString& caption, const QString& hint, int stretch)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* label = new QLabel(caption, parent);
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setPlaceholderText(hint);
    label->setBuddy(field);
    column->addWidget(label);
    column->addWidget(field);
    layout->addLayout(column, stretch);
    return field;
}

QPushButton* addHelpToggle(QBoxLayout* layout, QWidget* parent, const QString& help)
{
    auto* toggle =
        new QPushButton(QStringLiteral("Gmail için nasıl uygulama şifresi alırım?"), parent);
    toggle->setObjectName(QStringLiteral("helpToggle"));
    toggle->setProperty("variant", QStringLiteral("text"));
    toggle->setCheckable(true);
    const QColor color = AppTheme::current().scheme.primary;
    toggle->setIcon(MaterialIcons::icon(QStringLiteral("expand_more"), color, 18));
    auto* text = note(help, parent);
    text->setObjectName(QStringLiteral("helpText"));
    text->hide();
    QObject::connect(toggle, &QPushButton::toggled, text, [toggle, text, color](bool shown) {
        text->setVisible(shown);
        toggle->setIcon(MaterialIcons::icon(
            shown ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), color, 18));
    });
    layout->addWidget(toggle, 0, Qt::AlignLeft);
    layout->addWidget(text);
    return toggle;
}

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(AppTheme::current().titleMedium());
    label->setWordWrap(true);
    return label;
}

QLabel* note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #757575; font-size: 12px;"));
    return label;
}

QString failureText(const std::exception_ptr& failure)
{
    // Only the secure store answers with a platform failure here; the mail clients and sockets
    // fail with their own kinds.
    try {
        std::rethrow_exception(failure);
    } catch (const PlatformError&) {
        return QStringLiteral("Kaydedilemedi: ") + friendlyError(failure);
    } catch (...) {
        return notConnected(friendlyError(failure));
    }
}

QString notConnected(const QString& reason)
{
    return QStringLiteral("Bağlanamadı: ") + reason;
}

}  // namespace MailForm
