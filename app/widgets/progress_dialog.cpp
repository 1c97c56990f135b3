/*
 * Shows a spinner beside a text that follows a TextNotifier, and stays open on reject(), while
 * finish() goes straight to QDialog::done().
 */
#include "widgets/progress_dialog.h"

#include <QHBoxLayout>
#include <QLabel>

#include "widgets/busy_spinner.h"
#include "widgets/text_notifier.h"

ProgressDialog::ProgressDialog(TextNotifier* message, QWidget* parent)
    : CutCornerDialog(parent), m_message(message)
{
    setObjectName(QStringLiteral("progressDialog"));
    setModal(true);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(20);
    layout->addWidget(new BusySpinner(36, this));
    // Without a notifier the label is still made, only empty, so text() keeps working.
    m_label = new QLabel(message ? message->text() : QString(), this);
    m_label->setObjectName(QStringLiteral("progressText"));
    m_label->setWordWrap(true);
    m_label->setMinimumWidth(260);
    layout->addWidget(m_label, 1);
    if (message) {
        // With the label as receiver, the connection ends when either side is destroyed.
        connect(message, &TextNotifier::changed, m_label, &QLabel::setText);
    }
}

QString ProgressDialog::text() const
{
    return m_label->text();
}

void ProgressDialog::reject()
{
    // Held open until the work ends; the caller closes it with finish().
}
