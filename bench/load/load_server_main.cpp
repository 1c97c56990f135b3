// The server under load: the built-in server with 1,000 persons and 8 cash books and, beside it
// in the same process, a bare Qt HTTP server that answers GET /employees and GET /cash/books
// with the same bytes. The bare server also answers GET /probe with the longest stall of the
// shared event loop since the last probe, in milliseconds. Prints
// "ORVO <port> BARE <port> TOKEN <token>" once both listen; runs until it is ended.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "db/database_helper.h"
#include "models/cash_book.h"
#include "models/employee.h"
#include "server/cash_routes.h"
#include "server/orvo_server.h"
#include "server/person_routes.h"
#include "server/server_request.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (home.path() + QStringLiteral("/Documents")).toUtf8());

    DatabaseHelper& db = DatabaseHelper::instance();
    {
        SqlTransaction transaction(db.database());
        for (int i = 0; i < 1000; ++i) {
            Employee person(QStringLiteral("Kişi %1 Yılmaz").arg(i, 4, 10, QLatin1Char('0')),
                            QStringLiteral("calisan"));
            person.phone = QStringLiteral("0555 000 %1").arg(i);
            person.email = QStringLiteral("kisi%1@ornek.com.tr").arg(i);
            person.iban = QStringLiteral("TR00 0000 0000 0000 0000 %1").arg(i);
            person.dailyWage = 850 + i;
            db.database().insert(QStringLiteral("employees"), person.toMap());
        }
        transaction.commit();
    }
    for (int i = 0; i < 8; ++i) {
        CashBook book(QStringLiteral("Kasa %1").arg(i + 1));
        book.isBank = i % 2 == 1;
        db.cash().insertCashBook(book);
    }
    const AppUser owner = db.activity().insertUser(
        AppUser(QStringLiteral("patron"), AppUser::hashPinSecure(QStringLiteral("patron"), "1234"),
                QStringLiteral("patron")));

    // The flood of made-up names comes with a client address per request, as through the
    // tunnel, so that each attempt reaches its check.
    OrvoServer::instance().setTunnelCheck([] { return true; });
    OrvoServer::instance().start(0);
    const QString token = OrvoServer::instance().sessions().open(owner);

    const QByteArray persons =
        PersonRoutes::handle(ServerRequest(QStringLiteral("GET"), {QStringLiteral("employees")}),
                             owner)
            .body;
    const QByteArray books =
        CashRoutes::handle(
            ServerRequest(QStringLiteral("GET"), {QStringLiteral("cash"), QStringLiteral("books")}))
            .body;
    const QByteArray type("application/json; charset=utf-8");

    // A tick every millisecond: the longest gap between two is how long the loop stalled.
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (lastTick > 0) longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    probe.start();

    QHttpServer bare;
    bare.route(QStringLiteral("/employees"), [&] { return QHttpServerResponse(type, persons); });
    bare.route(QStringLiteral("/cash/books"), [&] { return QHttpServerResponse(type, books); });
    bare.route(QStringLiteral("/probe"), [&] {
        const QByteArray answer = QByteArray::number(double(longestGap) / 1e6, 'f', 2);
        longestGap = 0;
        return QHttpServerResponse(type, answer);
    });
    const quint16 barePort = bare.listen(QHostAddress::LocalHost, 0);

    std::printf("ORVO %d BARE %d TOKEN %s\n", int(*OrvoServer::instance().port()), int(barePort),
                token.toUtf8().constData());
    std::fflush(stdout);
    return app.exec();
}
