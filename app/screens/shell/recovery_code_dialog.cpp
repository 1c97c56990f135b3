/*
 * Shows a recovery code in a modal dialog with one button to copy it and one to close. Within the
 * dialog the code is held by the label that displays it, and both code() and the copy button read
 * it back from there. showCode wraps building and running the dialog in one call.
 */
#include "screens/shell/recovery_code_dialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"

RecoveryCodeDialog::RecoveryCodeDialog(const QString& code, QWidget* parent)
    : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("recoveryCodeDialog"));
    setModal(true);
    setMinimumWidth(400);
    const AppThemeData& theme = AppTheme::current();
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(14);

    auto* title = new QLabel(QStringLiteral("Kurtarma Kodunuz"), this);
    title->setFont(theme.titleLarge());
    layout->addWidget(title);

    auto* text = new QLabel(
        QStringLiteral("PIN'inizi unutursanız bu kodla yeni bir PIN belirleyebilirsiniz. Bu kod "
                       "SADECE ŞİMDİ gösteriliyor — güvenli bir yere yazın."),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);

    m_code = new QLabel(code, this);
    m_code->setObjectName(QStringLiteral("recoveryCode"));
    QFont codeFont = theme.font(26, 700, 2);
    // The fixed-width family comes first, so the characters line up evenly; the theme's family is
    // the fallback.
    codeFont.setFamilies({QStringLiteral("monospace"), theme.fontFamily});
    m_code->setFont(codeFont);
    m_code->setAlignment(Qt::AlignCenter);
    // Lets the code be selected and copied by hand as well as with the button.
    m_code->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_code->setStyleSheet(QStringLiteral("padding: 12px; border-radius: 8px; background: %1;")
                              .arg(theme.scheme.surfaceContainerHighest.name()));
    layout->addWidget(m_code);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* copy = new QPushButton(QStringLiteral("Kopyala"), this);
    copy->setObjectName(QStringLiteral("copyCodeButton"));
    copy->setProperty("variant", QStringLiteral("text"));
    auto* close = new QPushButton(QStringLiteral("Kaydettim, Kapat"), this);
    close->setObjectName(QStringLiteral("closeCodeButton"));
    close->setProperty("variant", QStringLiteral("filled"));
    // Return presses this button unless the focus is on the other one. Copying leaves the dialog
    // open.
    close->setDefault(true);
    buttons->addWidget(copy);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_code->text()); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

QString RecoveryCodeDialog::code() const
{
    return m_code->text();
}

void RecoveryCodeDialog::showCode(const QString& code, QWidget* parent)
{
    // The dialog lives on the stack while exec runs its own event loop, so this call returns only
    // after closing. The result is dropped: callers cannot tell how it was closed.
    RecoveryCodeDialog dialog(code, parent);
    dialog.exec();
}
