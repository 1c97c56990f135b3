#include "screens/shell/switched_off_page.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/settings/program_management_screen.h"
#include "theme/app_theme.h"
#include "widgets/hint_label.h"
#include "widgets/page_stack.h"

SwitchedOffPage::SwitchedOffPage(const QString& moduleLabel, QWidget* parent)
    : ShellPage(moduleLabel, parent)
{
    setObjectName(QStringLiteral("switchedOffPage"));
    const AppThemeData& theme = AppTheme::current();
    const QColor muted = theme.scheme.onSurfaceVariant;

    QLabel* lock = iconOnlyLabel(QStringLiteral("lock_outline"), muted, 64, this);
    lock->setAlignment(Qt::AlignCenter);
    auto* heading = new QLabel(moduleLabel, this);
    heading->setObjectName(QStringLiteral("switchedOffHeading"));
    heading->setFont(theme.font(20, 700));
    heading->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(QStringLiteral("Bu özelliği Program Yönetimi'nden kapatmışsın."), this);
    text->setObjectName(QStringLiteral("switchedOffText"));
    text->setFont(theme.bodyMedium());
    text->setStyleSheet(QStringLiteral("color: %1;").arg(muted.name()));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    auto* go = new QPushButton(QStringLiteral("Program Yönetimi'ne git"), this);
    go->setObjectName(QStringLiteral("switchedOffGo"));
    go->setProperty("variant", QStringLiteral("filled"));
    connect(go, &QPushButton::clicked, this, [this] {
        if (PageStack* stack = PageStack::of(this)) {
            stack->push(new ProgramManagementScreen);
        }
    });

    body()->addStretch();
    body()->addWidget(lock);
    body()->addSpacing(12);
    body()->addWidget(heading);
    body()->addSpacing(6);
    body()->addWidget(text);
    body()->addSpacing(18);
    body()->addWidget(go, 0, Qt::AlignHCenter);
    body()->addStretch();
}
