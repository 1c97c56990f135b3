/*
 * Builds a modal dialog around a single label that holds the code. The label is the only place the
 * code is kept: both the copy button and code() read its text. Callers normally use showCode,
 * which builds the dialog, runs it and drops it on return.
 */
#include "widgets/recovery_code_dialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "widgets/dialog_column.h"
#include "widgets/hint_label.h"

RecoveryCodeDialog::RecoveryCodeDialog(const QString& code, QWidget* parent)
    : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("recoveryCodeDialog"));
    setModal(true);
    setMinimumWidth(400);
    const AppThemeData& theme = AppTheme::current();
    QVBoxLayout* layout = dialogColumn(this, QStringLiteral("Kurtarma Kodunuz"), 14);

    auto* text = wrappedLabel(
        QStringLiteral("PIN'inizi unutursanız bu kodla yeni bir PIN belirleyebilirsiniz. Bu kod "
                       "SADECE ŞİMDİ gösteriliyor — güvenli bir yere yazın."),
        this);
    layout->addWidget(text);

    m_code = namedLabel(QStringLiteral("recoveryCode"), this, code);
    QFont codeFont = theme.font(26, 700, 2);
    // The families are tried in order, so the theme's font steps in where no monospace one is
    // found.
    codeFont.setFamilies({QStringLiteral("monospace"), theme.fontFamily});
    m_code->setFont(codeFont);
    m_code->setAlignment(Qt::AlignCenter);
    // Allows part or all of the code to be selected by mouse or keyboard, besides the copy button.
    m_code->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_code->setStyleSheet(QStringLiteral("padding: 12px; border-radius: 8px; background: %1;")
                              .arg(theme.scheme.surfaceContainerHighest.name()));
    layout->addWidget(m_code);

    const AnswerButtons buttons =
        addAnswerButtons(layout, QStringLiteral("Kopyala"), "copyCodeButton",
                         QStringLiteral("Kaydettim, Kapat"), "closeCodeButton");
    // Copying leaves the dialog open; only the main button below accepts it.
    connect(buttons.other, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_code->text()); });
    connect(buttons.main, &QPushButton::clicked, this, &QDialog::accept);
}

QString RecoveryCodeDialog::code() const
{
    return m_code->text();
}

void RecoveryCodeDialog::showCode(const QString& code, QWidget* parent)
{
    // exec() runs its own event loop until the dialog closes, so an object on the stack lives long
    // enough and is destroyed on return.
    RecoveryCodeDialog dialog(code, parent);
    dialog.exec();
}
