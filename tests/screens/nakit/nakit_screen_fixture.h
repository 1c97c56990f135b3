#pragma once

#include <QDateTime>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>
#include <optional>

#include "db/database_helper.h"
#include "screens/nakit/cash_view_page.h"
#include "screens/settings/app_state_page_fixture.h"
#include "support/fake_clock.h"
#include "widgets/loading_stack.h"

// The cash views on a real database, pushed on a page stack at the smallest window a user has,
// with the clock held at a Tuesday morning.
class NakitScreenFixture : public AppStatePageFixture {
public:
    static constexpr qint64 kDayMs = 86'400'000;
    static constexpr qint64 kHourMs = 3'600'000;

protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        window.resize(1280, 720);
        stack->resize(1280, 720);
        clock = std::make_unique<FakeClock>(QDateTime(QDate(2026, 4, 14), QTime(9, 30)));
    }
    void TearDown() override
    {
        AppStatePageFixture::TearDown();
        clock.reset();
    }

    qint64 now() const { return clock->now(); }
    qint64 personWith(const QString& name, const QString& role)
    {
        return *db().persons().insertEmployee(Employee(name, role)).id;
    }
    qint64 book(const QString& name, bool bank, double balance)
    {
        CashBook made(name);
        made.isBank = bank;
        const qint64 id = db().cash().insertCashBook(made);
        if (balance != 0) {
            db().cash().insertCash(CashEntry(id, std::abs(balance), balance > 0, {}));
        }
        return id;
    }
    void debt(qint64 personId, double amount, std::optional<qint64> due, const QString& note = {})
    {
        CariHareket h(personId, CariHareketTuru::borc, amount, note);
        h.dueDate = due;
        db().cari().insertCariHareket(h);
    }
    void payment(qint64 personId, double amount)
    {
        db().cari().insertCariHareket(CariHareket(personId, CariHareketTuru::odeme, amount, {}));
    }
    void paper(CekSenetYon yon, CekSenetTuru tur, double amount, qint64 due,
               CekSenetDurumu status = CekSenetDurumu::portfoyde)
    {
        CekSenet made(yon, tur, 0, amount, due, {}, {});
        made.status = status;
        // The figures read the papers alone: stored without a person.
        db().database().insert(QStringLiteral("cek_senet"), made.toMap());
    }

    // Pushes the view and waits for its first read to end.
    template <typename Screen>
    Screen* open()
    {
        auto* screen = new Screen;
        push(screen);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        QCoreApplication::processEvents();
        return screen;
    }
    // Reads again by F5, as the user would, and waits for the read to end.
    void pressRefresh(CashViewPage* screen)
    {
        // A window shortcut needs the active window.
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        QSignalSpy loaded(screen, &CashViewPage::loaded);
        QTest::keyClick(screen, Qt::Key_F5);
        EXPECT_TRUE(loaded.count() > 0 || loaded.wait());
    }
    static QString textOf(QWidget* root, const char* name)
    {
        auto* label = findIn<QLabel>(root, name);
        return label ? label->text() : QString();
    }
    // Whether the spinner is what the view shows.
    static bool spinnerShown(QWidget* root)
    {
        auto* body = root->findChild<LoadingStack*>();
        return body && body->currentWidget()->objectName() == QStringLiteral("loadingPage");
    }
    // The texts of the labels under `root`.
    static QStringList labelTexts(QWidget* root)
    {
        QStringList texts;
        for (const QLabel* label : root->findChildren<QLabel*>()) {
            texts.append(label->text());
        }
        return texts;
    }

    std::unique_ptr<FakeClock> clock;
};
