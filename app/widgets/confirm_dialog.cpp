/*
 * Stacks a heading, a text and a row of two buttons in the cut-corner dialog and ties the buttons
 * to reject() and accept(). Whoever runs the dialog reads the answer from its result code;
 * `danger` changes the look of the yes button and whether it is the default.
 */
#include "widgets/confirm_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"

ConfirmDialog::ConfirmDialog(const QString& title, const QString& text, const QString& noLabel,
                             const QString& yesLabel, bool danger, QWidget* parent)
    : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("confirmDialog"));
    setWindowTitle(title);
    const AppThemeData& theme = AppTheme::current();
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(14);

    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("confirmTitle"));
    heading->setFont(theme.font(20, 600));
    heading->setWordWrap(true);
    layout->addWidget(heading);

    auto* body = new QLabel(text, this);
    body->setObjectName(QStringLiteral("confirmText"));
    body->setWordWrap(true);
    // A wrapping label can shrink to a very narrow column; the minimum keeps the lines at least
    // 320 pixels wide.
    body->setMinimumWidth(320);
    QPalette bodyPalette = body->palette();
    bodyPalette.setColor(QPalette::WindowText, theme.scheme.onSurfaceVariant);
    body->setPalette(bodyPalette);
    layout->addWidget(body);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_no = new QPushButton(noLabel, this);
    m_no->setObjectName(QStringLiteral("confirmNoButton"));
    m_no->setProperty("variant", QStringLiteral("text"));
    m_yes = new QPushButton(yesLabel, this);
    m_yes->setObjectName(QStringLiteral("confirmYesButton"));
    m_yes->setProperty("variant", danger ? QStringLiteral("danger") : QStringLiteral("filled"));
    // For a danger question yes is not made the default, so that Enter alone does not confirm what
    // cannot be undone.
    m_yes->setDefault(!danger);
    buttons->addWidget(m_no);
    buttons->addWidget(m_yes);
    layout->addLayout(buttons);

    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
}
