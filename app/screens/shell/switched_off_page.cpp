/*
 * Fills a shell page with a lock, the module's name, a short text and a button that pushes the
 * program-management screen. Everything is set up in the constructor. The page adds no state of
 * its own and does not watch the module's switch.
 */
#include "screens/shell/switched_off_page.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/settings/program_management_screen.h"
#include "theme/app_theme.h"
#include "widgets/hint_label.h"
#include "widgets/page_stack.h"
#include "widgets/variant_button.h"

// The label serves twice, as the page's title and as the heading under the lock.
SwitchedOffPage::SwitchedOffPage(const QString& moduleLabel, QWidget* parent)
    : ShellPage(moduleLabel, parent)
{
    setObjectName(QStringLiteral("switchedOffPage"));
    const AppThemeData& theme = AppTheme::current();
    const QColor muted = theme.scheme.onSurfaceVariant;

    QLabel* lock = iconOnlyLabel(QStringLiteral("lock_outline"), muted, 64, this);
    lock->setAlignment(Qt::AlignCenter);
    auto* heading =
        namedLabel(QStringLiteral("switchedOffHeading"), theme.font(20, 700), this, moduleLabel);
    heading->setAlignment(Qt::AlignCenter);
    auto* text = namedLabel(QStringLiteral("switchedOffText"), theme.bodyMedium(), this,
                            QStringLiteral("Bu özelliği Program Yönetimi'nden kapatmışsın."));
    text->setStyleSheet(QStringLiteral("color: %1;").arg(muted.name()));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    auto* go = variantButton(QStringLiteral("switchedOffGo"), QStringLiteral("filled"), this,
                             QStringLiteral("Program Yönetimi'ne git"));
    // With the page as context object, the connection ends when the page is destroyed.
    connect(go, &QPushButton::clicked, this,
            [this] { PageStack::pushNew<ProgramManagementScreen>(this); });

    // This stretch and the one at the end share the spare height, which keeps the group in the
    // middle.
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
