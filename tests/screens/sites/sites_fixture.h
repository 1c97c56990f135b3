#pragma once

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <memory>

#include "models/site_report.h"
#include "screens/settings/app_state_page_fixture.h"
#include "services/location_service.h"
#include "services/local_session_service.h"
#include "services/speech_recognizer.h"
#include "services/storage_service.h"
#include "services/undo_service.h"

// A position the test places, or a refusal it chooses.
class PlacedLocation : public LocationService {
public:
    Permission permission = Permission::whileInUse;
    bool enabled = true;
    Position position{41.0082, 28.9784};
    int reads = 0;

    Permission checkPermission() override { return permission; }
    Permission requestPermission() override { return permission; }
    bool isServiceEnabled() override { return enabled; }
    QCoro::Task<Position> currentPosition() override
    {
        ++reads;
        co_return position;
    }
};

// A recogniser that hears what the test says.
class ScriptedSpeech : public SpeechRecognizer {
public:
    bool microphone = true;
    bool available = true;
    QString localeAsked;
    int stops = 0;
    TextHandler onError;
    TextHandler onStatus;
    ResultHandler onResult;

    bool requestMicrophone() override { return microphone; }
    bool initialize(TextHandler error, TextHandler status) override
    {
        onError = std::move(error);
        onStatus = std::move(status);
        return available;
    }
    void listen(const QString& localeId, ResultHandler result) override
    {
        localeAsked = localeId;
        onResult = std::move(result);
    }
    void stop() override { ++stops; }
    void release() override
    {
        onError = {};
        onStatus = {};
        onResult = {};
    }
    // Words heard so far, then the recogniser's "done".
    void hear(const QString& words)
    {
        if (onResult) {
            onResult(words, true);
        }
        if (onStatus) {
            onStatus(QStringLiteral("done"));
        }
    }
};

// The site diary's screens over a real AppState and database, pushed on a page stack, with
// the position and the recogniser in the test's hands.
class SitesFixture : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        window.resize(560, 900);
        stack->resize(560, 900);
        auto placed = std::make_unique<PlacedLocation>();
        location = placed.get();
        LocationService::setInstance(std::move(placed));
        auto scripted = std::make_unique<ScriptedSpeech>();
        speech = scripted.get();
        SpeechRecognizer::setInstance(std::move(scripted));
    }
    void TearDown() override
    {
        for (const QString& key : UndoService::pendingKeys()) {
            UndoService::cancel(key);
        }
        LocalSessionService::instance().clear();
        AppStatePageFixture::TearDown();
        LocationService::setInstance(nullptr);
        SpeechRecognizer::setInstance(nullptr);
    }

    qint64 person(const QString& name, const QString& role = QStringLiteral("calisan"))
    {
        return *db().persons().insertEmployee(Employee(name, role)).id;
    }
    static qint64 noonOf(const QDate& day)
    {
        return QDateTime(day, QTime(12, 0)).toMSecsSinceEpoch();
    }
    SiteReport storedReport(const QString& site, const QDate& day = QDate(2026, 3, 5),
                            QStringList photos = {})
    {
        SiteReport report(site, noonOf(day), QStringLiteral("Güneşli"),
                          {QStringLiteral("Ali Usta"), QStringLiteral("Veli Usta")},
                          QStringLiteral("Kalıp söküldü"));
        report.photos = std::move(photos);
        report.id = db().site().insertSiteReport(report);
        return report;
    }
    // A small picture file under the home folder.
    QString picture(const QString& name, const QColor& color = Qt::red)
    {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(color);
        const QString path = QDir(homeDir()).filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // A picture as the editor keeps it: copied into the program folder's "site_photos", the
    // only place the office serves a report's photos from.
    QString sitePhoto(const QString& name, const QColor& color = Qt::red)
    {
        QFile file(picture(name, color));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return StorageService::saveSitePhoto(file.readAll(), QStringLiteral(".png"));
    }

    // Types text as keystrokes, Turkish letters included.
    static void typeText(QWidget* field, const QString& text)
    {
        for (const QChar ch : text) {
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }

    PlacedLocation* location = nullptr;
    ScriptedSpeech* speech = nullptr;
};
