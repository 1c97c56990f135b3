/*
 * Shared ground for the fleet tests: it stores persons, vehicles and maintenance entries straight
 * in the database, opens the list or a vehicle's page, and reads back what is shown or stored. A
 * test normally stores its rows first and then calls openList or openPage, because these load the
 * AppState, push the screen and wait for its own read to end. Key strokes and actions go to the
 * widgets directly, so no native window focus has to be arranged.
 */
#pragma once

#include <QDateTime>
#include <QListView>
#include <QTest>

#include <optional>

#include "models/arac_bakim.h"
#include "models/vehicle.h"
#include "screens/filo/vehicle_screen.h"
#include "screens/filo/vehicles_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "services/undo_service.h"
#include "widgets/record_table_model.h"

// The fleet screens over a real AppState and database, pushed on a page stack.
class FiloFixture : public AppStatePageFixture {
protected:
    // 24 × 60 × 60 × 1000. Being 64-bit, it keeps a product with a day count wide: 25 days already
    // make 2,160,000,000 ms, more than a 32-bit int holds.
    static constexpr qint64 kDayMs = 86'400'000;

    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        // A narrow, tall window. A derived fixture that wants another size must resize after
        // calling this SetUp.
        window.resize(560, 900);
        stack->resize(560, 900);
    }
    void TearDown() override
    {
        // UndoService is reached through static calls, so pending work belongs to the process and
        // not to the fixture. It is cancelled while the fixture still stands, so that nothing is
        // carried into the next test.
        for (const QString& key : UndoService::pendingKeys()) {
            UndoService::cancel(key);
        }
        AppStatePageFixture::TearDown();
    }

    ServisQueries& fleet() { return db().service(); }
    qint64 person(const QString& name, const QString& role = QStringLiteral("calisan"))
    {
        return *db().persons().insertEmployee(Employee(name, role)).id;
    }
    // `days` from now, at the present time of day; none stays none.
    static std::optional<qint64> inDays(std::optional<int> days)
    {
        if (!days) {
            return std::nullopt;
        }
        return QDateTime::currentMSecsSinceEpoch() + qint64(*days) * kDayMs;
    }
    // Stores a vehicle and returns it as inserted. Days count from now, so a negative number gives
    // a date already past; what is left out stays unset.
    Vehicle vehicle(const QString& name, VehicleType type = VehicleType::arac,
                    std::optional<int> inspectionDays = {}, std::optional<int> insuranceDays = {},
                    const QString& brand = {}, std::optional<qint64> driver = {})
    {
        Vehicle v(name, type);
        v.inspectionExpiry = inDays(inspectionDays);
        v.insuranceExpiry = inDays(insuranceDays);
        v.brandModel = brand;
        v.assignedDriverId = driver;
        return fleet().insertVehicle(v);
    }
    AracBakim bakim(qint64 vehicleId, const QString& type, qint64 date, double cost = 0,
                    std::optional<double> km = {}, const QString& note = {})
    {
        // The constructor takes the date before the type, the other way round from this helper.
        AracBakim b(vehicleId, date, type, cost);
        b.km = km;
        b.note = note;
        return fleet().insertAracBakim(b);
    }

    // The wait is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value; after a timeout the screen is still returned and the test goes on.
    VehiclesScreen* openList()
    {
        QCoro::waitFor(state->load());
        auto* screen = new VehiclesScreen(*state);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    VehicleScreen* openPage(const Vehicle& v)
    {
        QCoro::waitFor(state->load());
        auto* page = new VehicleScreen(*state, v);
        push(page);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));
        return page;
    }

    // The names the list shows now, in order.
    static QStringList shownNames(const VehiclesScreen* screen)
    {
        QStringList names;
        for (const Vehicle& v : screen->proxy()->shown()) {
            names.append(v.name);
        }
        return names;
    }
    // The kinds of the entries the page shows now, in order.
    static QStringList shownEntries(const VehicleScreen* page)
    {
        QStringList kinds;
        for (const AracBakim& b : page->model()->rows()) {
            kinds.append(b.type);
        }
        return kinds;
    }
    QStringList storedNames()
    {
        QStringList names;
        for (const Vehicle& v : fleet().getVehicles()) {
            names.append(v.name);
        }
        // Sorted, so that a comparison does not depend on the order in which the database returns
        // the rows. The order is by character code, not by the Turkish alphabet.
        names.sort();
        return names;
    }
    // Types text as keystrokes, Turkish letters included.
    static void typeText(QWidget* field, const QString& text)
    {
        // The character travels as the event's text, so letters without a key code of their own,
        // such as ş or ı, arrive too. Unlike setText, key events count as the user's editing and
        // emit textEdited.
        for (const QChar ch : text) {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    static void trigger(QWidget* page, const char* action)
    {
        auto* found = page->findChild<QAction*>(QString::fromLatin1(action));
        // ASSERT leaves this helper alone: the calling test continues after the failure.
        ASSERT_NE(found, nullptr) << action;
        found->trigger();
    }
};
