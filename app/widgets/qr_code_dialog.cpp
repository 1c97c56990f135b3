/*
 * Stacks a title, the code on a white panel, a hint and a close button in a dialog filled once
 * from its arguments. Encoding and drawing are left to QrCodeView, which the dialog keeps a
 * pointer to for codeView(). showQrCodeDialog() runs the dialog in a nested event loop, so other
 * events are still handled while its caller waits.
 */
#include "widgets/qr_code_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "widgets/qr_code_view.h"

QrCodeDialog::QrCodeDialog(const QString& data, const QString& title, QWidget* parent)
    : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("qrCodeDialog"));
    setWindowTitle(title);
    const AppThemeData& theme = AppTheme::current();
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);

    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("qrTitle"));
    heading->setFont(theme.font(20, 600));
    heading->setWordWrap(true);
    layout->addWidget(heading);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("qrPanel"));
    // White under every theme, as the dark modules need a light surround. The selector must match
    // the object name set above, and it keeps the rule off the panel's children.
    panel->setStyleSheet(QStringLiteral("#qrPanel { background: white; border-radius: 12px; }"));
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(12, 12, 12, 12);
    // The view is fixed at 220, so with 12 on either side the panel is 244 wide.
    m_view = new QrCodeView(data, panel);
    panelLayout->addWidget(m_view, 0, Qt::AlignCenter);
    layout->addWidget(panel, 0, Qt::AlignHCenter);

    auto* hint = new QLabel(
        QStringLiteral("Bu kodu yazdırıp kayda yapıştırabilir, telefonla Araçlar → QR ile Ara "
                       "üzerinden okutabilirsin."),
        this);
    hint->setObjectName(QStringLiteral("qrHint"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    // Makes the long sentence wrap instead of setting the dialog's width.
    hint->setMaximumWidth(300);
    QFont small = theme.font(12);
    hint->setFont(small);
    QPalette grey = hint->palette();
    grey.setColor(QPalette::WindowText, theme.scheme.onSurfaceVariant);
    hint->setPalette(grey);
    layout->addWidget(hint, 0, Qt::AlignHCenter);

    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("qrCloseButton"));
    close->setProperty("variant", QStringLiteral("text"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(close);
    layout->addLayout(row);
}

void showQrCodeDialog(QWidget* parent, const QString& data, const QString& title)
{
    QrCodeDialog dialog(data, title, parent);
    // The dialog lives on the stack, so it must not be given WA_DeleteOnClose.
    dialog.exec();
}
