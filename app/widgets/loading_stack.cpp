#include "widgets/loading_stack.h"

#include <QVBoxLayout>

#include "widgets/busy_spinner.h"

LoadingStack::LoadingStack(QWidget* parent) : QStackedWidget(parent)
{
    m_loading = new QWidget(this);
    m_loading->setObjectName(QStringLiteral("loadingPage"));
    auto* layout = new QVBoxLayout(m_loading);
    layout->addWidget(new BusySpinner(36, m_loading), 0, Qt::AlignCenter);
    addWidget(m_loading);
    setCurrentWidget(m_loading);
}
