/*
 * Gives stock tests a recording print channel and a page stack over the stock tables. Tests store
 * materials and movements through the helpers first, then open a list or one material; the open
 * helpers push the page and wait until it has loaded. Teardown drops pending undo entries and the
 * stack before the base fixture ends.
 */
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QVariantMap>

#include <optional>

#include "app_entry.h"
#include "db/database_helper.h"
#include "screens/settings/settings_page_fixture.h"
#include "screens/stock/stok_list_screen.h"
#include "screens/stock/stok_screen.h"
#include "services/native_channel.h"
#include "support/recording_print_channel.h"
#include "services/undo_service.h"
#include "widgets/record_table_model.h"

// The printing channel registered as the host's only one while it lives.
class StockPrinting : public RecordingPrintChannel, public OrvantaChannelRegistry {
public:
    // The registry holds a plain pointer to this object, and the destructor sets null, not what
    // was registered before, so keep one instance at a time.
    StockPrinting() { NativeChannel::setRegistry(this); }
    ~StockPrinting() override { NativeChannel::setRegistry(nullptr); }

    OrvantaNativeChannel* channel(const QString& channelName) const override
    {
        // The lookup is const but hands out a channel that can be changed, hence the cast. Other
        // names get null.
        return channelName == name() ? const_cast<StockPrinting*>(this) : nullptr;
    }
    QStringList channelNames() const override { return {name()}; }
};

// Stock screens on the page stack over the program's own database.
class StockFixture : public SettingsPageFixture {
protected:
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        window.resize(640, 900);
        stack->resize(640, 900);
    }
    void TearDown() override
    {
        for (const QString& key : UndoService::pendingKeys()) {
            UndoService::cancel(key);
        }
        // Cleared after the delete so that a later delete of the same pointer does nothing.
        delete stack;
        stack = nullptr;
        SettingsPageFixture::TearDown();
    }

    StockQueries& stock() { return DatabaseHelper::instance().stock(); }

    StokMalzeme material(const QString& name, const QString& unit = {}, double critical = 0)
    {
        StokMalzeme m(name);
        m.unit = unit;
        m.criticalLevel = critical;
        return stock().insertStokMalzeme(m);
    }
    // The material must come from the database, as its id is dereferenced. Without a cost the
    // movement's unit cost stays unset, which is not the same as a cost of 0.
    void move(const StokMalzeme& m, StokHareketTuru tur, double quantity,
              std::optional<double> cost = std::nullopt, qint64 ts = 1'700'000'000'000)
    {
        StokHareket h(*m.id, ts, tur, quantity, QString());
        h.unitCost = cost;
        stock().insertStokHareket(h);
    }

    StokListScreen* openList()
    {
        auto* screen = new StokListScreen;
        push(screen);
        // A timeout is recorded as a failure, but the screen is still returned and the test goes
        // on.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    StokScreen* openMaterial(const StokMalzeme& m)
    {
        auto* screen = new StokScreen(m, false);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    // The shown rows' texts: name, then the subtitle.
    static QStringList shown(const StokListScreen* screen)
    {
        QStringList out;
        const auto* model = screen->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            out << model->index(row, 0).data().toString() + QLatin1Char('|') +
                       model->index(row, 1).data().toString();
        }
        return out;
    }
};
