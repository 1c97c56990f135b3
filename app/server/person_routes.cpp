/*
 * Answers requests on the person list, told apart by method and number of path segments. A read is
 * open to every account: it is served from the reply cache if a body is kept for the account's
 * view, otherwise built from the database and stored there. Below the role check everything is for
 * the owner alone. The writes do not clear the cache themselves; its entries fall when the
 * database announces the change.
 */
#include "server/person_routes.h"

#include "db/database_helper.h"
#include "server/http_error.h"
#include "server/reply_cache.h"
#include "server/server_request.h"
#include "models/user_role.h"

ServerReply PersonRoutes::handle(const ServerRequest& request, const AppUser& user)
{
    PersonQueries& persons = DatabaseHelper::instance().persons();
    const bool patron = UserRole::isPatron(user.role);
    if (request.is("GET", 1)) {
        ReplyCache& cache = ReplyCache::instance();
        // Taken before the read on purpose: a write that commits while the list is built raises
        // the count for "employees", and `store` then refuses this body. Taken after the read, an
        // outdated list could be kept as current.
        const quint64 stamp = cache.stamp();
        if (std::optional<QByteArray> kept = keptList(user)) {
            return ServerReply::json(*kept);
        }
        QList<QByteArray> items;
        const QList<Employee> list = persons.getEmployees();
        items.reserve(list.size());
        for (const Employee& employee : list) {
            items.append(
                ServerReply::recordJson(patron ? employee.toMap() : redact(employee.toMap())));
        }
        const QByteArray body = ServerReply::jsonArray(items);
        cache.store(listKey(patron), {QStringLiteral("employees")}, body, stamp);
        return ServerReply::json(body);
    }
    // Other roles stop here whatever the method, so they get 403 even where the owner would get
    // 404.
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

std::optional<QByteArray> PersonRoutes::keptList(const AppUser& user)
{
    return ReplyCache::instance().find(listKey(UserRole::isPatron(user.role)));
}

QString PersonRoutes::listKey(bool patron)
{
    // The list is asked for often and changes rarely: the finished body is kept per view.
    return patron ? QStringLiteral("employees") : QStringLiteral("employees:redacted");
}

// Works by key name on the map's own copy. A confidential field newly added to the person's map
// must be named here too, or it goes out to every role.
RecordMap PersonRoutes::redact(RecordMap map)
{
    for (const char* key : {"phone", "iban", "bankName", "idNumber", "dailyWage",
                            "overtimeHourlyRate", "monthlySalary"}) {
        map.remove(QLatin1String(key));
    }
    return map;
}
