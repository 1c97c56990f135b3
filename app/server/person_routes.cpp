#include "server/person_routes.h"

#include "db/database_helper.h"
#include "server/http_error.h"
#include "server/server_request.h"
#include "server/user_role.h"

ServerReply PersonRoutes::handle(const ServerRequest& request, const AppUser& user)
{
    PersonQueries& persons = DatabaseHelper::instance().persons();
    const bool patron = UserRole::isPatron(user.role);
    if (request.is("GET", 1)) {
        const QList<Employee> list = persons.getEmployees();
        if (patron) {
            return ServerReply::records(list);
        }
        QList<QByteArray> items;
        items.reserve(list.size());
        for (const Employee& employee : list) {
            items.append(ServerReply::recordJson(redact(employee.toMap())));
        }
        return ServerReply::json(ServerReply::jsonArray(items));
    }
    if (!patron) {
        throw HttpError::forbidden(QStringLiteral("Bu işlem sadece Patron içindir"));
    }
    const QString invalidId = QStringLiteral("Geçersiz id");
    if (request.is("POST", 1)) {
        return ServerReply::record(persons.insertEmployee(request.record<Employee>()).toMap());
    }
    if (request.is("PUT", 2)) {
        const qint64 id = request.intSegment(1, invalidId);
        persons.updateEmployee(request.record<Employee>(id));
        return ServerReply::ok();
    }
    if (request.is("DELETE", 2)) {
        persons.deleteEmployee(request.intSegment(1, invalidId));
        return ServerReply::ok();
    }
    throw HttpError::notFound();
}

RecordMap PersonRoutes::redact(RecordMap map)
{
    for (const char* key : {"phone", "iban", "bankName", "idNumber", "dailyWage",
                            "overtimeHourlyRate", "monthlySalary"}) {
        map.remove(QLatin1String(key));
    }
    return map;
}
