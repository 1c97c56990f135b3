/*
 * Checks which modules a person may open, given an optional department, a module id and an
 * optional role, and how departments are labelled. An owner role opens the tested module without a
 * department; the other rows are decided by department and module.
 */
#include <gtest/gtest.h>

#include "modules/department.h"
#include "modules/department_access.h"

namespace {

using OptText = std::optional<QString>;

std::string describe(const OptText& department, const QString& module, const OptText& role)
{
    // Builds the failure text, with a dash for an absent value: -/kasa/personel is a person
    // without a department.
    const QString text = department.value_or(QStringLiteral("-")) + QLatin1Char('/') + module +
                         QLatin1Char('/') + role.value_or(QStringLiteral("-"));
    return text.toStdString();
}

}  // namespace

TEST(DepartmentAccess, TableOfDepartmentsModulesAndRoles)
{
    struct Case {
        OptText department;
        QString module;
        OptText role;
        bool allowed;
    };
    // Most rows pair an allowed module with a refused one for the same department, so a rule that
    // is too wide fails as well as one that is too narrow. A missing role does not block santiye
    // from puantaj. satinalma is refused even the module of the same name.
    const Case cases[] = {
        {std::nullopt, "teklif", "yonetici", true},
        {std::nullopt, "teklif", "patron", true},
        {"muhasebe", "teklif", "personel", false},
        {std::nullopt, "kasa", "personel", false},
        {"santiye", "puantaj", std::nullopt, true},
        {"muhasebe", "kasa", "personel", true},
        {"muhasebe", "satis", "sef", true},
        {"muhasebe", "puantaj", "personel", false},
        {"ik", "puantaj", "personel", true},
        {"ik", "site-reports", "personel", false},
        {"santiye", "site-reports", "proje_muduru", true},
        {"santiye", "kasa", "personel", false},
        {"isg", "kasa", "personel", false},
        {"satinalma", "satinalma", "personel", false},
        {"Muhasebe", "kasa", "personel", false},  // exact text
        {"muhasebe", "unknown-module", std::nullopt, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DepartmentAccess::canAccessModule(c.department, c.module, c.role), c.allowed)
            << describe(c.department, c.module, c.role);
    }
}

TEST(Department, LabelsOfKnownDepartmentsAndOthersUnchanged)
{
    // depo has no label of its own, so its text comes back unchanged.
    const std::pair<QString, QString> cases[] = {
        {"muhasebe", "Muhasebe"},    {"ik", "İK"},     {"santiye", "Saha"}, {"isg", "İSG"},
        {"satinalma", "Satın Alma"}, {"depo", "depo"},
    };
    for (const auto& [department, label] : cases) {
        EXPECT_EQ(Department::label(department), label) << department.toStdString();
    }
}
