/*
 * Gives the project tests their common ground: helpers write people and projects straight into the
 * database, and openList then loads the app state, pushes the list screen and waits for it to
 * settle. Rows meant for that first load have to be inserted before openList is called.
 */
#pragma once

#include <QCoroTask>
#include <QTest>

#include "screens/projects/projects_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "services/local_session_service.h"
#include "services/undo_service.h"
#include "widgets/record_table_model.h"

// The project screens over a real AppState and database, pushed on a page stack.
class ProjectsFixture : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        window.resize(520, 900);
        stack->resize(520, 900);
    }
    void TearDown() override
    {
        // Pending deletions are reached through static calls and so outlive a single fixture; one
        // left waiting could run into the next test. They are cancelled before the base fixture is
        // torn down.
        for (const QString& key : UndoService::pendingKeys()) {
            UndoService::cancel(key);
        }
        LocalSessionService::instance().clear();
        AppStatePageFixture::TearDown();
    }

    qint64 person(const QString& name, const QString& role)
    {
        return *db().persons().insertEmployee(Employee(name, role)).id;
    }
    Project project(const QString& name, ProjectStatus status = ProjectStatus::aktif,
                    std::optional<qint64> customer = {}, qint64 createdAt = 0)
    {
        Project p(name, customer);
        p.status = status;
        p.createdAt = createdAt;
        return db().projects().insertProject(p);
    }

    void openList()
    {
        QCoro::waitFor(state->load());
        list = new ProjectsScreen(*state);
        push(list);
        // A failed wait returns from this helper only, so the calling test goes on with its own
        // checks.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !list->isLoading(); }));
    }

    // The names the list shows now, in order.
    QStringList shownNames() const
    {
        QStringList names;
        for (const Project& p : list->proxy()->shown()) {
            names.append(p.name);
        }
        return names;
    }

    // Types text as keystrokes, Turkish letters included.
    static void typeText(QWidget* field, const QString& text)
    {
        for (const QChar ch : text) {
            // The letter travels in the event's text, so characters without a key code of their
            // own can be typed too.
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }

    QPointer<ProjectsScreen> list;
};
