// The server under load: the built-in server with 1,000 persons and, beside it in the same
// process, a bare Qt HTTP server that answers GET /employees with the same bytes. Prints
// "ORVO <port> BARE <port> TOKEN <token>" once both listen; runs until it is ended.
#include <QCoreApplication>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QTemporaryDir>

#include <cstdio>

#include "db/database_helper.h"
#include "models/employee.h"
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
    const AppUser owner = db.activity().insertUser(
        AppUser(QStringLiteral("patron"), AppUser::hashPinSecure(QStringLiteral("patron"), "1234"),
                QStringLiteral("patron")));

    OrvoServer::instance().start(0);
    const QString token = OrvoServer::instance().sessions().open(owner);

    const QByteArray bytes =
        PersonRoutes::handle(ServerRequest(QStringLiteral("GET"), {QStringLiteral("employees")}),
                             owner)
            .body;
    QHttpServer bare;
    bare.route(QStringLiteral("/employees"), [&bytes] {
        return QHttpServerResponse(QByteArrayLiteral("application/json; charset=utf-8"), bytes);
    });
    const quint16 barePort = bare.listen(QHostAddress::LocalHost, 0);

    std::printf("ORVO %d BARE %d TOKEN %s\n", int(*OrvoServer::instance().port()), int(barePort),
                token.toUtf8().constData());
    std::fflush(stdout);
    return app.exec();
}
