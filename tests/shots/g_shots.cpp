// Pictures of the recurring rules, the mail settings and the vehicle page at a desktop's
// 1280×720, on fixed rows and a fixed clock, for comparing a change of their code pixel by pixel:
//   ORVANTA_SCREENSHOT_DIR=<folder> build/tests/orvanta_g_shots
// Not a test of behaviour: each case only checks that its screen came up whole.
#include <QDate>
#include <QDateTime>

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "db/database_helper.h"
#include "models/arac_bakim.h"
#include "models/cash_book.h"
#include "models/recurring_rule.h"
#include "models/vehicle.h"
#include "providers/app_state.h"
#include "screens/filo/vehicle_screen.h"
#include "screens/mail/email_import_screen.h"
#include "screens/mail/email_notification_settings_screen.h"
#include "screens/recurring/recurring_rules_screen.h"
#include "shots/shot_fixture.h"

namespace {

void seedRules(DatabaseHelper& db)
{
    // Both ids are kept because the rules below name the book they belong to.
    const qint64 merkez = db.cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
    const qint64 banka = db.cash().insertCashBook(CashBook(QStringLiteral("Banka")));
    const qint64 start = ShotFixture::inDays(-90);
    db.cari().insertRecurringRule(RecurringRule(QStringLiteral("Dükkan kirası"), 15'000, false,
                                                merkez, QStringLiteral("Kira"), 5, start,
                                                std::nullopt, {}));
    // The amount has a fraction, 7 500.5, and the flag after it is true for this income, where the
    // two expenses have false.
    RecurringRule rent(QStringLiteral("Depo kira geliri"), 7'500.5, true, banka,
                       QStringLiteral("Kira"), 12, start, std::nullopt, {});
    db.cari().insertRecurringRule(rent);
    RecurringRule off(QStringLiteral("İnternet"), 450, false, merkez, QStringLiteral("Fatura"), 20,
                      start, std::nullopt, {});
    // The constructor is not given this flag, so it is set before the insert to put an inactive
    // rule in the list.
    off.active = false;
    db.cari().insertRecurringRule(off);
}

// The empty list still gets a cash book, because the screen is built from the books.
void seedBooks(DatabaseHelper& db)
{
    db.cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
}

Vehicle seedVehicle(DatabaseHelper& db)
{
    Vehicle van(QStringLiteral("34 ABC 123"), VehicleType::arac);
    van.brandModel = QStringLiteral("Ford Transit");
    van.inspectionExpiry = ShotFixture::inDays(20);
    van.insuranceExpiry = ShotFixture::inDays(-3);
    van.note = QStringLiteral("Kışlık lastik takıldı.");
    // The stored copy replaces the local one because it carries the id, which both services below
    // and the opened page need.
    van = db.service().insertVehicle(van);
    AracBakim oil(*van.id, ShotFixture::inDays(-10), QStringLiteral("Yağ değişimi"), 1'250.5);
    oil.km = 125'400;
    db.service().insertAracBakim(oil);
    // Unlike the oil change, this service is given neither a cost nor a distance, so the page
    // shows both kinds of row.
    db.service().insertAracBakim(
        AracBakim(*van.id, ShotFixture::inDays(-60), QStringLiteral("Lastik")));
    return van;
}

struct ShotCase {
    const char* name;
    std::function<void(DatabaseHelper&)> seed;
    // The maker also gets the database, for pages built from rows that are read or stored at that
    // moment.
    std::function<QWidget*(AppState&, DatabaseHelper&)> open;
    std::function<bool(QWidget*)> ready;
};

// Makes GoogleTest print a case by its name; it is found through the type of its argument.
void PrintTo(const ShotCase& c, std::ostream* out)
{
    *out << c.name;
}

void none(DatabaseHelper&) {}

QWidget* rulesScreen(AppState&, DatabaseHelper& db)
{
    return new RecurringRulesScreen(db.cash().getCashBooks());
}

// The vehicle page seeds inside its maker, as it needs the stored vehicle itself, so that vehicle
// is inserted after the state has loaded.
const ShotCase kShots[] = {
    {"recurring_rules_list", &seedRules, &rulesScreen, loaded<RecurringRulesScreen>()},
    {"recurring_rules_list_empty", &seedBooks, &rulesScreen, loaded<RecurringRulesScreen>()},
    {"mail_notification_settings", &none,
     [](AppState&, DatabaseHelper&) { return new EmailNotificationSettingsScreen; },
     loaded<EmailNotificationSettingsScreen>()},
    {"mail_import", &none, [](AppState& s, DatabaseHelper&) { return new EmailImportScreen(s); },
     loaded<EmailImportScreen>()},
    {"vehicle_page", &none,
     [](AppState& s, DatabaseHelper& db) { return new VehicleScreen(s, seedVehicle(db)); },
     loaded<VehicleScreen>()},
};

class GShots : public ShotFixture, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(GShots, Take)
{
    const ShotCase& c = GetParam();
    // The order matters: the rows are stored, the state reads them, and only then is the page made
    // from both.
    c.seed(db());
    QCoro::waitFor(state->load());
    take(c.open(*state, db()), c.name, c.ready, {});
}

// The names give tests such as Screens/GShots.Take/mail_import, which a filter can pick one by
// one.
INSTANTIATE_TEST_SUITE_P(Screens, GShots, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
