/*
 * Checks how role texts map to a label, to the owner test and to their normalized form. Unknown
 * and empty texts get the label Personel and are never owners.
 */
#include <gtest/gtest.h>

#include "models/user_role.h"

TEST(UserRole, LabelsNormalizeAndOwnerTest)
{
    struct Case {
        QString role;
        QString label;
        bool patron;
    };
    // yonetici is an alias: it normalizes to patron, so both texts give the same label and pass
    // the owner test.
    const Case cases[] = {
        {"patron", "Patron", true},
        {"yonetici", "Patron", true},
        {"proje_muduru", "Proje Müdürü", false},
        {"sef", "Şef", false},
        {"personel", "Personel", false},
        {"", "Personel", false},
        {"Patron", "Personel", false},  // role texts are compared exactly
        {"muhasebeci", "Personel", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserRole::label(c.role), c.label) << c.role.toStdString();
        EXPECT_EQ(UserRole::isPatron(c.role), c.patron) << c.role.toStdString();
    }
    EXPECT_EQ(UserRole::normalize(QStringLiteral("yonetici")), QStringLiteral("patron"));
    EXPECT_EQ(UserRole::normalize(QStringLiteral("sef")), QStringLiteral("sef"));
}
