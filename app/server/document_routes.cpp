/*
 * Answers read-only requests about documents, limited to what the account may see. handle matches
 * the path and either checks the owner's role itself or turns the account into a Scope, which due,
 * glance and overview pass on to DocumentQueries. Those three still answer in their usual shape
 * when the scope allows nothing, just with empty lists and zeros. The two JSON helpers are shared,
 * so a changed column shows up in more than one reply.
 */
#include "server/document_routes.h"

#include "db/database_helper.h"
#include "server/http_error.h"
#include "server/server_request.h"
#include "models/app_user.h"
#include "models/user_role.h"
#include "utils/ordered_json.h"

namespace {

QByteArray dueJson(const QList<DueDocument>& documents)
{
    QList<QByteArray> items;
    items.reserve(documents.size());
    for (const DueDocument& document : documents) {
        items.append(ServerReply::recordJson(document.toMap()));
    }
    return ServerReply::jsonArray(items);
}

// Builds the three columns by hand, where a due document brings its own toMap. Both glance and
// overview send this array.
QByteArray factsJson(const QList<DocumentQueries::ComplianceFact>& facts)
{
    QList<QByteArray> items;
    items.reserve(facts.size());
    for (const DocumentQueries::ComplianceFact& fact : facts) {
        RecordMap map;
        map.putInt(QStringLiteral("employeeId"), fact.employeeId);
        map.putText(QStringLiteral("docType"), fact.docType);
        map.putInt(QStringLiteral("expiryDate"), fact.expiryDate);
        items.append(ServerReply::recordJson(map));
    }
    return ServerReply::jsonArray(items);
}

}  // namespace

ServerReply DocumentRoutes::handle(const ServerRequest& request, const AppUser& user)
{
    // Every route below only reads, so other methods are turned away once, here.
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
        // Must come before the dereference below; an account without a person gets an empty
        // archive, not an error.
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
    const QString badMoment = QStringLiteral("Geçersiz tarih");
    if (request.size() == 3 && request.segment(1) == QLatin1String("due")) {
        return due(request.intSegment(2, badMoment), Scope::of(user));
    }
    // The bare /documents has returned above, so the size is 2 without a moment and 3 with one.
    if (request.size() <= 3 && request.segment(1) == QLatin1String("glance")) {
        return glance(request.size() == 3 ? std::optional(request.intSegment(2, badMoment))
                                          : std::nullopt,
                      Scope::of(user));
    }
    // The segments from index 5 on are the types. In /documents/overview/1000/2000/1500/A/B they
    // are A and B; with exactly 5 segments the list is empty.
    if (request.size() >= 5 && request.segment(1) == QLatin1String("overview")) {
        const qint64 nowMs = request.intSegment(2, badMoment);
        const qint64 soonEndMs = request.intSegment(3, badMoment);
        const qint64 dueBeforeMs = request.intSegment(4, badMoment);
        return overview(nowMs, soonEndMs, dueBeforeMs, request.segments().mid(5), Scope::of(user));
    }
    if (request.size() == 3 && request.segment(1) == QLatin1String("employee")) {
        const qint64 personId = request.intSegment(2, QStringLiteral("Geçersiz id"));
        // An empty employeeId differs from every number, so an account without a person is refused
        // here as well.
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
        // Documents without a person are counted under an empty key, which JSON cannot hold, so it
        // is written as the text "null".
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

// The owner gets any = true with no person, which the queries receive as no restriction. An
// account without a person also has an empty personId, so only any = false tells it apart; code
// that uses a Scope must test any before passing personId on.
DocumentRoutes::Scope DocumentRoutes::Scope::of(const AppUser& user)
{
    if (UserRole::isPatron(user.role)) {
        return {};
    }
    return {user.employeeId.has_value(), user.employeeId};
}

ServerReply DocumentRoutes::due(qint64 limitMs, const Scope& scope)
{
    // Without this test, the empty personId would reach the query and read like the owner's.
    if (!scope.any) {
        return ServerReply::json(dueJson({}));
    }
    return ServerReply::json(
        dueJson(DatabaseHelper::instance().documents().dueDocuments(limitMs, scope.personId)));
}

ServerReply DocumentRoutes::glance(std::optional<qint64> dueBeforeMs, const Scope& scope)
{
    QList<DocumentQueries::ComplianceFact> facts;
    QList<DueDocument> dueBefore;
    if (scope.any) {
        DocumentQueries& documents = DatabaseHelper::instance().documents();
        facts = documents.documentFacts(scope.personId);
        if (dueBeforeMs) {
            dueBefore = documents.dueDocuments(*dueBeforeMs, scope.personId);
        }
    }
    QList<OrderedJson::Field> fields = {{QStringLiteral("facts"), factsJson(facts)}};
    // The "due" key depends on the moment, not on the result: with a moment and nothing due it is
    // an empty array, without a moment it is left out.
    if (dueBeforeMs) {
        fields.append({QStringLiteral("due"), dueJson(dueBefore)});
    }
    return ServerReply::json(OrderedJson::object(fields));
}

ServerReply DocumentRoutes::overview(qint64 nowMs, qint64 soonEndMs, qint64 dueBeforeMs,
                                     const QStringList& types, const Scope& scope)
{
    int size = 0;
    // A default-built pair holds two zeros, which is what an account without a person is sent. The
    // first number is the expired documents, the second those about to expire.
    std::pair<int, int> counts;
    QList<DueDocument> dueBefore;
    QList<DocumentQueries::ComplianceFact> facts;
    if (scope.any) {
        DocumentQueries& documents = DatabaseHelper::instance().documents();
        size = documents.archiveSize(scope.personId);
        counts = documents.expiryCounts(nowMs, soonEndMs, scope.personId);
        dueBefore = documents.dueDocuments(dueBeforeMs, scope.personId);
        facts = documents.complianceFactsOf(types, scope.personId);
    }
    return ServerReply::json(OrderedJson::object({
        {QStringLiteral("archiveSize"), QByteArray::number(size)},
        {QStringLiteral("expired"), QByteArray::number(counts.first)},
        {QStringLiteral("expiring"), QByteArray::number(counts.second)},
        {QStringLiteral("due"), dueJson(dueBefore)},
        {QStringLiteral("facts"), factsJson(facts)},
    }));
}
