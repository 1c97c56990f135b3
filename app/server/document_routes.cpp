#include "server/document_routes.h"

#include "db/database_helper.h"
#include "server/http_error.h"
#include "server/server_request.h"
#include "models/user_role.h"
#include "utils/ordered_json.h"

ServerReply DocumentRoutes::handle(const ServerRequest& request, const AppUser& user)
{
    if (request.method() != QLatin1String("GET")) {
        throw HttpError::notFound();
    }
    DocumentQueries& documents = DatabaseHelper::instance().documents();
    const bool patron = UserRole::isPatron(user.role);
    const QString ownerOnly = QStringLiteral("Bu bölüm sadece Patron içindir");
    if (request.size() == 1) {
        if (patron) {
            return ServerReply::records(documents.getAllDocuments());
        }
        if (!user.employeeId) {
            return ServerReply::records(QList<DocumentRecord>());
        }
        return ServerReply::records(documents.getDocumentsForEmployee(*user.employeeId));
    }
    if (request.size() == 2 && request.segment(1) == QLatin1String("unassigned")) {
        if (!patron) throw HttpError::forbidden(ownerOnly);
        return ServerReply::records(documents.getUnassigned());
    }
    if (request.size() == 2 && request.segment(1) == QLatin1String("counts")) {
        if (!patron) throw HttpError::forbidden(ownerOnly);
        return counts();
    }
    if (request.size() == 3 && request.segment(1) == QLatin1String("employee")) {
        const qint64 personId = request.intSegment(2, QStringLiteral("Geçersiz id"));
        if (!patron && user.employeeId != personId) {
            throw HttpError::forbidden(QStringLiteral("Sadece kendi belgelerinizi görebilirsiniz"));
        }
        return ServerReply::records(documents.getDocumentsForEmployee(personId));
    }
    throw HttpError::notFound();
}

ServerReply DocumentRoutes::counts()
{
    DocumentQueries& documents = DatabaseHelper::instance().documents();
    QList<OrderedJson::Field> byEmployee;
    const auto perPerson = documents.documentCounts();
    for (auto it = perPerson.cbegin(); it != perPerson.cend(); ++it) {
        const QString key = it.key() ? QString::number(*it.key()) : QStringLiteral("null");
        byEmployee.append({key, QByteArray::number(it.value())});
    }
    QList<OrderedJson::Field> byType;
    const auto perType = documents.typeCounts();
    for (auto it = perType.cbegin(); it != perType.cend(); ++it) {
        byType.append({it.key(), QByteArray::number(it.value())});
    }
    return ServerReply::json(OrderedJson::object({
        {QStringLiteral("byEmployee"), OrderedJson::object(byEmployee)},
        {QStringLiteral("byType"), OrderedJson::object(byType)},
    }));
}
