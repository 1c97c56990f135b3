#pragma once

#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <QCoroTask>

#include <memory>

#include "db/database_helper.h"
#include "models/employee.h"
#include "screens/settings/app_state_page_fixture.h"
#include "services/undo_service.h"
#include "support/fake_clock.h"
#include "widgets/worker_rows.h"

// The leave and performance screens over a real AppState and database on 14 May 2025, in a
// window of the smallest size a user's window has.
class LeaveFixture : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        clock = std::make_unique<FakeClock>(QDateTime(QDate(2025, 5, 14), QTime(10, 0)));
        resize(1280, 720);
    }
    void TearDown() override
    {
        for (const QString& key : UndoService::pendingKeys()) {
            UndoService::cancel(key);
        }
        AppStatePageFixture::TearDown();
        clock.reset();
    }
    void resize(int width, int height)
    {
        window.resize(width, height);
        stack->resize(width, height);
    }

    Employee worker(const QString& name, std::optional<QDate> start = std::nullopt,
                    const QString& role = QStringLiteral("calisan"))
    {
        Employee person(name, role);
        if (start) {
            person.startDate = QDateTime(*start, QTime(9, 0)).toMSecsSinceEpoch();
        }
        return db().persons().insertEmployee(person);
    }
    qint64 leave(const Employee& who, LeaveType type, qint64 from, qint64 to)
    {
        return db().persons().insertLeaveRecord(LeaveRecord(*who.id, type, from, to));
    }

    // "name | subtitle | trailing" of every row of a worker list, in the shown order.
    static QStringList rows(const QAbstractItemModel* model)
    {
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            shown.append(index.data().toString() + QStringLiteral(" | ") +
                         index.data(WorkerRows::SubtitleRole).toString() + QStringLiteral(" | ") +
                         index.data(WorkerRows::TrailingRole).toString());
        }
        return shown;
    }
    static QColor trailingColor(const QAbstractItemModel* model, int row)
    {
        return model->index(row, 0).data(WorkerRows::TrailingColorRole).value<QColor>();
    }
    // "title | subtitle" of every card of a record list.
    static QStringList cards(const QAbstractItemModel* model)
    {
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row) {
            shown.append(model->index(row, 0).data().toString() + QStringLiteral(" | ") +
                         model->index(row, 1).data().toString());
        }
        return shown;
    }
    static void tapRow(QListView* list, int row)
    {
        ASSERT_NE(list, nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    }
    // The palette colour a label's text is drawn in, from its style sheet or its palette.
    static bool styledIn(const QWidget* widget, const QColor& color)
    {
        return widget->styleSheet().contains(color.name()) ||
               widget->palette().color(QPalette::WindowText) == color;
    }

    // A picture of a dialog for a look when asked for, as keepPicture.
    static void keepDialog(QWidget* dialog, const char* name)
    {
        if (const QString keep = qEnvironmentVariable("ORVANTA_REPORT_SAMPLES"); !keep.isEmpty()) {
            dialog->grab().save(QDir(keep).filePath(QString::fromLatin1(name)));
        }
    }

    std::unique_ptr<FakeClock> clock;
};
