/*
 * Gives the current-account tests their persons, movements, opened list and ways to read and tap
 * its rows. Rows are written straight to the database, so they have to be stored before
 * `openList()` loads the state, or the state has to be loaded again. What is read back comes from
 * the list's proxy, so filters and sorting are included, and the row numbers fit those that are
 * tapped.
 */
#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QTest>

#include <QCoroTask>

#include <optional>

#include "models/cari_hareket.h"
#include "screens/cari/cari_list_model.h"
#include "screens/cari/cari_list_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "services/undo_service.h"

// The current-account list, its aging report and its import over a real AppState and
// database, pushed on a page stack.
class CariListFixture : public AppStatePageFixture {
protected:
    // 64 bits wide, as 25 days in milliseconds already overflow a 32-bit int.
    static constexpr qint64 kDayMs = 86'400'000;

    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        // Below the 700 pixels from which the list shows its side panel, so by default a tap opens
        // the account page.
        resize(560, 900);
    }
    void TearDown() override
    {
        // Pending undo entries sit in a static service that outlives the fixture; they are dropped
        // before the base class tears down.
        for (const QString& key : UndoService::pendingKeys()) {
            UndoService::cancel(key);
        }
        AppStatePageFixture::TearDown();
    }
    void resize(int width, int height)
    {
        window.resize(width, height);
        // The stack is sized together with the window, so a page on it has exactly the width asked
        // for.
        stack->resize(width, height);
    }

    Employee person(const QString& name, const QString& role, const QString& phone = {})
    {
        Employee person(name, role);
        person.phone = phone;
        // Returns the stored row, whose id the movements need.
        return db().persons().insertEmployee(person);
    }
    // `who` must come from `person()`, as its id is dereferenced. A `ts` of 0 keeps the movement's
    // own time, and no `due` means no due date.
    qint64 move(const Employee& who, CariHareketTuru tur, double amount,
                std::optional<qint64> due = std::nullopt, qint64 ts = 0)
    {
        CariHareket h(*who.id, tur, amount, QString());
        if (ts != 0) {
            h.ts = ts;
        }
        h.dueDate = due;
        return db().cari().insertCariHareket(h);
    }
    // A debt of `amount` that fell due `days` ago.
    qint64 overdue(const Employee& who, double amount, int days)
    {
        // The extra minute puts the due date safely past the full number of days. For 5 days: due
        // 5 days and a minute ago, recorded 10 days ago.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        return move(who, CariHareketTuru::borc, amount, now - days * kDayMs - 60'000,
                    now - (days + 5) * kDayMs);
    }

    // The program started over a persons table it cannot read: the state never held the rows
    // stored before (the set-up's state read them once they were announced).
    void startWithoutPersons()
    {
        // At least one person must be stored beforehand, or this wait runs out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !state->hasNoEmployees(); }));
        db().database().executeScript(QStringLiteral("ALTER TABLE employees RENAME TO away"));
        // Replaces the state that pages are built on, so it is called before `openList()`.
        state = std::make_unique<AppState>();
    }
    CariListScreen* openList()
    {
        QCoro::waitFor(state->load());
        auto* screen = new CariListScreen(*state);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }

    // Name and subtitle of every row shown, in order.
    static QStringList shownRows(const CariListScreen* screen)
    {
        QStringList rows;
        const QAbstractItemModel* model = screen->proxy();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            rows.append(index.data().toString() + QStringLiteral(" | ") +
                        index.data(CariListModel::SubtitleRole).toString());
        }
        return rows;
    }
    static void tapRow(CariListScreen* screen, int row)
    {
        auto* list = screen->findChild<QListView*>(QStringLiteral("cariList"));
        ASSERT_NE(list, nullptr);
        // The row has to be in view, since the click lands at its place in the viewport.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    }
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(homeDir()).filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        // The file is closed on leaving the function, so its bytes are written out when the caller
        // gets the path.
        return path;
    }
};
