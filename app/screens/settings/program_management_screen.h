#pragma once

#include <optional>

#include <QCoroTask>

#include "models/business_type.h"
#include "modules/feature_module.h"
#include "widgets/shell_page.h"

class QLabel;
class QWidget;
class SettingsRow;

// "Program Yönetimi": the firm's sector, the project templates and the on/off switch of every
// module. Switching a module off only hides it; its data stays.
class ProgramManagementScreen : public ShellPage {
    Q_OBJECT
public:
    explicit ProgramManagementScreen(QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    // The switch row of a module ("module_<id>").
    SettingsRow* moduleRow(const QString& id) const;

private:
    void loadBusinessType();
    void toggle(const FeatureModule& module, bool on);
    QCoro::Task<> pickBusinessType();
    void refresh();

    QWidget* m_typeCard;
    QLabel* m_typeLabel;
    std::optional<BusinessType> m_businessType;
    bool m_loading = true;
};
