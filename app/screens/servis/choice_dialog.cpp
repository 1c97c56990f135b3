#include "screens/servis/choice_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "theme/app_theme.h"

ChoiceDialog::ChoiceDialog(const QString& title, const QStringList& options, QWidget* parent)
    : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("choiceDialog"));
    setWindowTitle(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("choiceTitle"));
    heading->setFont(AppTheme::current().titleMedium());
    column->addWidget(heading);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("choiceList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->addItems(options);
    m_list->setMinimumWidth(280);
    column->addWidget(m_list);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        m_chosen = m_list->row(item);
        accept();
    });
}

std::optional<int> ChoiceDialog::choose(QWidget* parent, const QString& title,
                                        const QStringList& options)
{
    ChoiceDialog dialog(title, options, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.chosen();
}
