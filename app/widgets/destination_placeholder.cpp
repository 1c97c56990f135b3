/*
 * Fills the page's body with one empty state, which repeats the page title over a fixed message
 * and takes the caller's action.
 */
#include "widgets/destination_placeholder.h"

#include <QVBoxLayout>

#include "widgets/empty_state.h"

DestinationPlaceholder::DestinationPlaceholder(const QString& title, QWidget* action,
                                               QWidget* parent)
    : ShellPage(title, parent)
{
    setObjectName(QStringLiteral("destinationPlaceholder"));
    body()->addWidget(new EmptyState(QStringLiteral("construction"), title,
                                     QStringLiteral("Bu bölüm hazırlanıyor."), action, this));
}
