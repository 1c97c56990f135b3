#include "screens/shell/destination_pages.h"

#include <QPointer>
#include <QPushButton>

#include "modules/feature_registry.h"
#include "modules/module_settings_service.h"
#include "providers/app_state.h"
#include "screens/cash/cash_books_screen.h"
#include "screens/settings/company_info_screen.h"
#include "screens/shell/destination_placeholder.h"
#include "screens/shell/switched_off_page.h"
#include "widgets/page_stack.h"

namespace {

QPointer<AppState> g_state;

// Until the settings screen is in place its page leads to the parts of it that exist.
QWidget* settingsPlaceholder(const QString& title)
{
    auto* company = new QPushButton(QStringLiteral("Şirket Bilgileri"));
    company->setObjectName(QStringLiteral("openCompanyInfo"));
    company->setProperty("variant", QStringLiteral("filled"));
    auto* page = new DestinationPlaceholder(title, company);
    QObject::connect(company, &QPushButton::clicked, page, [page] {
        if (PageStack* stack = PageStack::of(page)) {
            stack->push(new CompanyInfoScreen);
        }
    });
    return page;
}

}  // namespace

QWidget* DestinationPages::build(const SidebarDestination& destination)
{
    if (!destination.moduleId.isEmpty() &&
        !ModuleSettingsService::isEnabled(destination.moduleId)) {
        if (const auto module = FeatureRegistry::byId(destination.moduleId)) {
            return new SwitchedOffPage(module->label);
        }
    }
    return buildScreen(destination);
}

QWidget* DestinationPages::buildScreen(const SidebarDestination& destination)
{
    if (destination.id == QStringLiteral("ayarlar")) {
        return settingsPlaceholder(destination.label);
    }
    if (destination.id == QStringLiteral("kasa") && g_state) {
        return new CashBooksScreen(*g_state);
    }
    return new DestinationPlaceholder(destination.label);
}

void DestinationPages::setAppState(AppState* state)
{
    g_state = state;
}
