#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QTest>

#include <memory>
#include <optional>

#include <QCoroTask>

#include "models/document_record.h"
#include "models/employee.h"
#include "models/servis_talebi.h"
#include "models/task_item.h"
#include "screens/agenda/agenda_list_model.h"
#include "screens/agenda/agenda_list_view.h"
#include "screens/agenda/agenda_screen.h"
#include "screens/agenda/agenda_tile_delegate.h"
#include "screens/settings/app_state_page_fixture.h"
#include "services/notification_service.h"
#include "support/fake_clock.h"
#include "support/local_time_zone.h"
#include "support/modal_driver.h"
#include "support/recording_notifier.h"

// The agenda on the stand-alone program's database, at 10:00 on Wednesday 12 March 2025 in
// Istanbul, with the reminders recorded instead of shown.
class AgendaFixture : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        window.resize(1280, 720);
        stack->resize(1280, 720);
        clock = std::make_unique<FakeClock>(at(today, QTime(10, 0)));
        auto recording = std::make_unique<RecordingNotifier>();
        notifier = recording.get();
        NotificationService::setInstance(
            std::make_unique<NotificationService>(std::move(recording)));
    }
    void TearDown() override
    {
        delete stack;
        stack = nullptr;
        clock.reset();
        AppStatePageFixture::TearDown();
    }

    static qint64 at(const QDate& day, const QTime& time = QTime(0, 0))
    {
        return QDateTime(day, time).toMSecsSinceEpoch();
    }
    qint64 person(const QString& name, const QString& role = QStringLiteral("calisan"))
    {
        return *db().persons().insertEmployee(Employee(name, role)).id;
    }
    qint64 task(const QString& title, qint64 due, std::optional<qint64> assignedTo = std::nullopt,
                bool done = false, std::optional<qint64> doneAt = std::nullopt)
    {
        TaskItem item(title, due);
        item.assignedTo = assignedTo;
        item.done = done;
        item.doneAt = doneAt;
        return db().tasks().insertTask(item);
    }
    std::optional<TaskItem> storedTask(qint64 id)
    {
        for (const TaskItem& item : db().tasks().getTasks()) {
            if (item.id == id) {
                return item;
            }
        }
        return std::nullopt;
    }
    qint64 document(const QString& title, std::optional<qint64> expiry,
                    std::optional<qint64> personId = std::nullopt)
    {
        return *db().documents()
                    .insertDocument(DocumentRecord(
                        title,
                        documentsDir() + QStringLiteral("/") + title + QStringLiteral(".pdf"),
                        QStringLiteral("Sağlık Raporu"), title + QStringLiteral(".pdf"), QString(),
                        1, std::nullopt, expiry, personId))
                    .id;
    }
    qint64 visit(qint64 customer, qint64 planned, std::optional<qint64> technician = std::nullopt,
                 ServisOnceligi oncelik = ServisOnceligi::normal,
                 const QString& device = QStringLiteral("Kombi"))
    {
        ServisTalebi talep(customer);
        talep.planlanmaTs = planned;
        talep.teknisyenId = technician;
        talep.oncelik = oncelik;
        talep.cihazAciklama = device;
        talep.durum = technician ? ServisDurumu::atandi : ServisDurumu::beklemede;
        return *db().service().insertServisTalebi(talep).id;
    }

    AgendaScreen* open()
    {
        QCoro::waitFor(state->load());
        auto* screen = new AgendaScreen(*state);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
        return screen;
    }

    // Types `text` key by key; QTest::keyClicks knows no key for "ş" or "ı".
    static void typeText(QWidget* field, const QString& text)
    {
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(field, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(field, &release);
        }
    }

    // The row that shows `title`, or -1.
    static int rowOf(AgendaScreen* screen, const QString& title)
    {
        AgendaListModel* model = screen->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row).data(Qt::DisplayRole).toString() == title) {
                return row;
            }
        }
        return -1;
    }
    static QString rowText(AgendaScreen* screen, int row, int role = Qt::DisplayRole)
    {
        return screen->model()->index(row).data(role).toString();
    }
    // The titles of the rows in order; headings in brackets.
    static QStringList rowTitles(AgendaScreen* screen)
    {
        QStringList titles;
        AgendaListModel* model = screen->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString text = model->index(row).data(Qt::DisplayRole).toString();
            const auto kind = model->rowKind(row);
            const bool heading = kind == AgendaListModel::RowKind::groupHeader ||
                                 kind == AgendaListModel::RowKind::completedHeader;
            titles.append(heading ? QStringLiteral("[") + text + QStringLiteral("]") : text);
        }
        return titles;
    }
    // Taps a row: on its middle, or on a task's done button.
    static void tap(AgendaScreen* screen, int row, bool doneButton = false)
    {
        ASSERT_GE(row, 0);
        AgendaListView* list = screen->list();
        const QModelIndex index = screen->model()->index(row);
        list->scrollTo(index);
        const QRect rect = list->visualRect(index);
        const QPoint point =
            doneButton ? AgendaTileDelegate::leadingRect(rect).center() : rect.center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    }

    LocalTimeZone zone{"Europe/Istanbul"};
    const QDate today{2025, 3, 12};
    std::unique_ptr<FakeClock> clock;
    RecordingNotifier* notifier = nullptr;
};
