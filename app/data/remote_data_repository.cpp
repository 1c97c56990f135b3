/*
 * Carries the repository operations to the office's server over HTTP and turns its JSON answers
 * back into records. Most operations go through call, which hands back the body for status 200 and
 * otherwise throws an exception chosen by the operation's Refusal; callIfKnown and cached are
 * built on it, while exchange adds the address, the identity's headers and the time limit. A
 * successful login replaces the identity that later requests carry. Downloaded files go through
 * the file cache, so the path resolvers end in a path on this machine.
 */
#include "data/remote_data_repository.h"

#include <QJsonDocument>
#include <QUrl>

#include "data/remote_file_cache.h"
#include "data/remote_json.h"
#include "data/remote_refusal.h"
#include "services/servis_talebi_changes.h"
#include "utils/app_error.h"
#include "utils/moved_on_error.h"

namespace {

// Writes an optional id for a request path by the file cache's own rule, so there is no second
// rule here for what an empty id becomes.
QString idText(const std::optional<qint64>& id)
{
    return RemoteFileCache::idText(id);
}

// Plain decimal digits with no grouping, whatever the system's locale: 1500 gives "1500", never
// "1.500", which would break a path.
QString number(qint64 value)
{
    return QString::number(value);
}

// The record's column map as the request body, keys in field order.
QByteArray mapOf(const RecordMap& map)
{
    return map.toJsonText();
}

// Replacement text for a 403 on operations reserved for the owner. It spells out the status
// itself, because call throws a replacement text as it stands and appends the status only to the
// ordinary text.
QString ownerOnly()
{
    return QStringLiteral("Bu bölüm sadece Patron içindir (403)");
}

}  // namespace

// The address is not checked here: it is parsed anew for each request, so a malformed one first
// shows when something is sent. The identity may hold no token yet; login fills it in.
RemoteDataRepository::RemoteDataRepository(QString baseUrl, Identity identity)
    : m_baseUrl(std::move(baseUrl)), m_identity(std::move(identity))
{}

// Both limits are read from the members when a request is sent, so the new values hold for
// requests made after this call. The second one applies to checkHealth alone.
void RemoteDataRepository::setTimeLimitsForTesting(std::chrono::milliseconds request,
                                                   std::chrono::milliseconds health)
{
    m_requestLimit = request;
    m_healthLimit = health;
}

// Joins base and path as plain text, so the base should not end in "/", or the joined path would
// start with two. The path must already be percent-encoded where needed, since strict parsing does
// not repair it.
QUrl RemoteDataRepository::address(const QString& path) const
{
    const QUrl url(m_baseUrl + path, QUrl::StrictMode);
    // Validity alone is not enough: a base of "office" with "/tasks" parses as a valid relative
    // URL, but it has no host to connect to.
    if (!url.isValid() || url.host().isEmpty()) {
        throw FormatError(QStringLiteral("Geçersiz sunucu adresi: ") + m_baseUrl + path);
    }
    return url;
}

// Built anew for each request, so a token taken by login is used from the next request on. Without
// a token the Authorization header is left out altogether rather than sent empty.
RemoteHttp::Headers RemoteDataRepository::headers() const
{
    RemoteHttp::Headers result{
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}};
    if (m_identity.token) {
        result.append({QByteArrayLiteral("Authorization"),
                       QByteArrayLiteral("Bearer ") + m_identity.token->toUtf8()});
    }
    return result;
}

// Sends one request and returns the reply whatever its status, leaving the judgement to the
// caller. A FormatError from address() is raised inside the coroutine, so the caller meets it at
// the co_await, not at the call.
QCoro::Task<RemoteHttp::Reply> RemoteDataRepository::exchange(QByteArray method, QString path,
                                                              QByteArray body)
{
    // Held until the coroutine ends, since members are used around suspension points at which the
    // caller may have let go of the repository. Each coroutine here opens with this line; a new
    // one should too.
    const auto keep = keepAlive();
    co_return co_await m_http.send(method, address(path), headers(), body, m_requestLimit);
}

// Returns the body for exactly 200; any other status, even another 2xx, ends in an exception. The
// checks run from the particular to the general and the first match decides, so their order
// matters.
QCoro::Task<QByteArray> RemoteDataRepository::call(QByteArray method, QString path, Refusal refusal,
                                                   QByteArray body)
{
    const auto keep = keepAlive();
    const RemoteHttp::Reply reply = co_await exchange(method, path, body);
    if (reply.status == 200) {
        co_return reply.body;
    }
    // The server's own error text is not read: the user sees the operation and the status.
    if (refusal.namesRecord && reply.status == 404) {
        // Only an operation that names a single record may read 404 as that record being gone. For
        // the others a 404 falls through to the RemoteRefusal at the end, which is what
        // callIfKnown looks for.
        throw RecordGoneError();
    }
    // A conflict on a named record means it changed in the meantime. The text comes from the
    // Refusal, so an operation can word it its own way, as decideOnayTalebi does.
    if (refusal.namesRecord && reply.status == 409) {
        throw MovedOnError(refusal.movedOnText);
    }
    // The reply's "error" text is used only for comparison, whole and case-sensitive, and is not
    // shown. The body is parsed only when the operation lists such texts; one that is not JSON
    // gives an empty text here instead of throwing.
    if (reply.status == 400 && !refusal.movedOn.isEmpty() &&
        refusal.movedOn.contains(QJsonDocument::fromJson(reply.body)
                                     .object()
                                     .value(QStringLiteral("error"))
                                     .toString())) {
        throw MovedOnError();
    }
    // A status of 0 means the operation has no special case. getEmployees, for instance, sets 401
    // with kSessionEnded, so a 401 there shows that text in place of the general one.
    if (refusal.status != 0 && reply.status == refusal.status) {
        throw RemoteRefusal(refusal.instead, reply.status);
    }
    // The text "Kişi eklenemedi" with status 500 becomes "Kişi eklenemedi (500)". The status also
    // travels as a number for callers that branch on it. An operation's text must not contain a
    // marker such as %1, because the second arg() would fill that one first.
    throw RemoteRefusal(QStringLiteral("%1 (%2)").arg(refusal.text).arg(reply.status),
                        reply.status);
}

// For paths that a server may not offer. A 404 becomes an empty optional, so the caller can get
// the answer another way; any other refusal is passed on unchanged. The path should not name a
// record, or a missing record would look like an unknown path.
QCoro::Task<std::optional<QByteArray>> RemoteDataRepository::callIfKnown(QByteArray method,
                                                                         QString path,
                                                                         Refusal refusal)
{
    const auto keep = keepAlive();
    try {
        // The await must stay inside the try: a task's exception is rethrown at its co_await, and
        // that is the only place this handler can catch it.
        co_return co_await call(method, path, refusal);
    } catch (const RemoteRefusal& refused) {
        if (refused.status() != 404) {
            throw;
        }
    }
    co_return std::nullopt;
}

// Gives the local path of a file, downloading it only when the cache has none under `name`. The
// name is the whole key: a hit is returned without asking the server, so a changed file is fetched
// again only if its name changes too.
QCoro::Task<QString> RemoteDataRepository::cached(QString name, QString path, Refusal refusal)
{
    const auto keep = keepAlive();
    if (const std::optional<QString> found = RemoteFileCache::find(name)) {
        co_return *found;
    }
    // A refusal throws here, before store, so an error reply is never kept as if it were the file.
    const QByteArray bytes = co_await call("GET", path, refusal);
    co_return RemoteFileCache::store(name, bytes);
}

// Answers yes or no and lets no exception out: a timeout, a failed connection or a malformed base
// address all give false. The address is therefore built inside the try. No headers are passed, so
// the token is not sent.
QCoro::Task<bool> RemoteDataRepository::checkHealth()
{
    const auto keep = keepAlive();
    try {
        const RemoteHttp::Reply reply =
            co_await m_http.send("GET", address(QStringLiteral("/health")), {}, {}, m_healthLimit);
        co_return reply.status == 200;
    } catch (...) {
        co_return false;
    }
}

// Exchanges the name and pin for an identity. On any failure the identity held before stays in
// use, because the member is assigned only in the last step.
QCoro::Task<> RemoteDataRepository::login(QString username, QString pin)
{
    const auto keep = keepAlive();
    const QJsonObject body{{QStringLiteral("username"), username}, {QStringLiteral("pin"), pin}};
    // The login carries no token, even when one is held.
    const RemoteHttp::Headers jsonOnly{
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}};
    const QByteArray bytes = QJsonDocument(body).toJson(QJsonDocument::Compact);
    const QUrl url = address(QStringLiteral("/login"));
    const RemoteHttp::Reply reply =
        co_await m_http.send(QByteArray("POST"), url, jsonOnly, bytes, m_requestLimit);
    // Any status other than 200 gives the same refusal text, with no status in it.
    if (reply.status != 200) {
        throw AppError(kLoginRefused);
    }
    const QJsonObject answer = RemoteJson::object(reply.body);
    // Filled as a local first: if reading one of the fields throws, the repository is not left
    // with a new token beside an old role.
    Identity identity;
    identity.token = RemoteJson::text(answer.value(QLatin1String("token")));
    identity.role = RemoteJson::text(answer.value(QLatin1String("role")));
    identity.username = RemoteJson::text(answer.value(QLatin1String("username")));
    // The employee id and the department are read as optional, so a user can have neither; the
    // token, role and username are read as plain text.
    identity.employeeId = RemoteJson::optionalInteger(answer.value(QLatin1String("employeeId")));
    identity.department = RemoteJson::optionalText(answer.value(QLatin1String("department")));
    m_identity = std::move(identity);
}

// Persons

QCoro::Task<QList<Employee>> RemoteDataRepository::getEmployees()
{
    const auto keep = keepAlive();
    // A 401 is told as an ended session, while a 500 would read "Sunucudan kişiler alınamadı
    // (500)".
    const QByteArray body =
        co_await call("GET", QStringLiteral("/employees"),
                      {QStringLiteral("Sunucudan kişiler alınamadı"), 401, kSessionEnded});
    co_return RemoteJson::records<Employee>(body);
}

// Returns the caller's record with the id taken from the answer. The other fields are those that
// were sent, not a re-read of what the server stored; insertOnayTalebi differs in this.
QCoro::Task<Employee> RemoteDataRepository::insertEmployee(Employee employee)
{
    const auto keep = keepAlive();
    const QByteArray body =
        co_await call("POST", QStringLiteral("/employees"), {QStringLiteral("Kişi eklenemedi")},
                      mapOf(employee.toMap()));
    employee.id = RemoteJson::optionalInteger(RemoteJson::object(body).value(QLatin1String("id")));
    co_return employee;
}

// The id in the path selects the record, and the body is the full map from toMap(), not just the
// changed fields, so the caller should pass a complete record.
QCoro::Task<> RemoteDataRepository::updateEmployee(Employee employee)
{
    const auto keep = keepAlive();
    co_await call("PUT", QStringLiteral("/employees/") + idText(employee.id),
                  Refusal::ofRecord(QStringLiteral("Kişi güncellenemedi")),
                  mapOf(employee.toMap()));
}

QCoro::Task<> RemoteDataRepository::deleteEmployee(qint64 id)
{
    const auto keep = keepAlive();
    co_await call("DELETE", QStringLiteral("/employees/") + number(id),
                  Refusal::ofRecord(QStringLiteral("Kişi silinemedi")));
}

// Documents

QCoro::Task<QList<DocumentRecord>> RemoteDataRepository::getAllDocuments()
{
    const auto keep = keepAlive();
    const QByteArray body = co_await call("GET", QStringLiteral("/documents"),
                                          {QStringLiteral("Sunucudan belgeler alınamadı")});
    co_return RemoteJson::records<DocumentRecord>(body);
}

QCoro::Task<QList<DocumentRecord>> RemoteDataRepository::getDocumentsForEmployee(qint64 employeeId)
{
    const auto keep = keepAlive();
    const QByteArray body =
        co_await call("GET", QStringLiteral("/documents/employee/") + number(employeeId),
                      {QStringLiteral("Sunucudan kişi belgeleri alınamadı")});
    co_return RemoteJson::records<DocumentRecord>(body);
}

QCoro::Task<QList<DocumentRecord>> RemoteDataRepository::getUnassigned()
{
    const auto keep = keepAlive();
    const QByteArray body = co_await call(
        "GET", QStringLiteral("/documents/unassigned"),
        {QStringLiteral("Sunucudan bekleyen belgeler alınamadı"), 401, kSessionEnded});
    co_return RemoteJson::records<DocumentRecord>(body);
}

// The server answers both kinds of count from one path. This method takes "byType" and
// documentCounts takes "byEmployee", each with its own request, so the two results may reflect
// different moments.
QCoro::Task<QMap<QString, int>> RemoteDataRepository::typeCounts()
{
    const auto keep = keepAlive();
    const QByteArray body =
        co_await call("GET", QStringLiteral("/documents/counts"),
                      {QStringLiteral("Sunucudan tür sayıları alınamadı"), 401, kSessionEnded});
    const QJsonObject byType =
        RemoteJson::objectValue(RemoteJson::object(body).value(QLatin1String("byType")));
    QMap<QString, int> counts;
    for (auto it = byType.constBegin(); it != byType.constEnd(); ++it) {
        counts.insert(it.key(), static_cast<int>(RemoteJson::integer(it.value())));
    }
    co_return counts;
}

QCoro::Task<QMap<std::optional<qint64>, int>> RemoteDataRepository::documentCounts()
{
    const auto keep = keepAlive();
    const QByteArray body =
        co_await call("GET", QStringLiteral("/documents/counts"),
                      {QStringLiteral("Sunucudan belge sayıları alınamadı"), 401, kSessionEnded});
    const QJsonObject byEmployee =
        RemoteJson::objectValue(RemoteJson::object(body).value(QLatin1String("byEmployee")));
    QMap<std::optional<qint64>, int> counts;
    for (auto it = byEmployee.constBegin(); it != byEmployee.constEnd(); ++it) {
        // JSON keys are text, so the missing employee arrives as the word "null": {"null": 3,
        // "12": 5} becomes {nullopt: 3, 12: 5}. The explicit std::optional gives both branches a
        // common type, which nullopt and a bare integer lack.
        const std::optional<qint64> key = it.key() == QLatin1String("null")
                                              ? std::nullopt
                                              : std::optional(RemoteJson::integerKey(it.key()));
        counts.insert(key, static_cast<int>(RemoteJson::integer(it.value())));
    }
    co_return counts;
}

namespace {

// The refusal of the whole rows that these reads stand in for: the user sees the same text.
const QString kDocumentsRefused = QStringLiteral("Sunucudan belgeler alınamadı");

// Shared by archiveOverview and archiveGlance, so both read a fact by the same keys. The employee
// and the expiry date may be absent and then stay empty; neither should be replaced by 0.
DocumentQueries::ComplianceFact factOf(const QJsonObject& item)
{
    DocumentQueries::ComplianceFact fact;
    fact.employeeId = RemoteJson::optionalInteger(item.value(QLatin1String("employeeId")));
    fact.docType = RemoteJson::text(item.value(QLatin1String("docType")));
    fact.expiryDate = RemoteJson::optionalInteger(item.value(QLatin1String("expiryDate")));
    return fact;
}

}  // namespace

// An empty optional and an empty list mean different things: the first says the server does not
// know this path, the second that it found no due documents.
QCoro::Task<std::optional<QList<DueDocument>>> RemoteDataRepository::dueDocuments(qint64 limitMs)
{
    const auto keep = keepAlive();
    const std::optional<QByteArray> body = co_await callIfKnown(
        "GET", QStringLiteral("/documents/due/") + number(limitMs), {kDocumentsRefused});
    if (!body) {
        co_return std::nullopt;
    }
    co_return RemoteJson::records<DueDocument>(*body);
}

// Fetches the archive's size, expiry counts, due documents and compliance facts in one request, so
// they come from a single answer. As with dueDocuments, an empty optional means the server has no
// such path.
QCoro::Task<std::optional<RemoteDataRepository::ArchiveOverview>>
RemoteDataRepository::archiveOverview(qint64 nowMs, qint64 soonEndMs, qint64 dueBeforeMs,
                                      QStringList types)
{
    const auto keep = keepAlive();
    // The server tells the three numbers apart only by position, so their order must stay. With
    // 1000, 2000, 1500 and the type "A/B" the path ends in "/overview/1000/2000/1500/A%2FB".
    QString path = QStringLiteral("/documents/overview/%1/%2/%3")
                       .arg(number(nowMs), number(soonEndMs), number(dueBeforeMs));
    // Types are appended after the numbers have been filled in: an encoded "/" is "%2F", and a
    // later arg() would take its "%2" for a marker. With no types the path simply ends after the
    // third number.
    for (const QString& type : types) {
        // A type's "/" and every letter outside ASCII travel percent-encoded.
        path += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(type));
    }
    const std::optional<QByteArray> body = co_await callIfKnown("GET", path, {kDocumentsRefused});
    if (!body) {
        co_return std::nullopt;
    }
    const QJsonObject answer = RemoteJson::object(*body);
    ArchiveOverview overview;
    overview.archiveSize = int(RemoteJson::integer(answer.value(QLatin1String("archiveSize"))));
    // Filled by position, expired first and expiring second, so reordering the members of the
    // counts type would swap the two without an error.
    overview.expiryCounts = {int(RemoteJson::integer(answer.value(QLatin1String("expired")))),
                             int(RemoteJson::integer(answer.value(QLatin1String("expiring"))))};
    overview.dueBefore = RemoteJson::records<DueDocument>(
        RemoteJson::arrayValue(answer.value(QLatin1String("due"))));
    for (const QJsonValue item : RemoteJson::arrayValue(answer.value(QLatin1String("facts")))) {
        overview.facts.append(factOf(RemoteJson::objectValue(item)));
    }
    co_return overview;
}

// A lighter read than archiveOverview: the facts, plus the due documents if a limit is given. A
// limit of 1500 asks for "/documents/glance/1500"; without one the path stops at "glance".
QCoro::Task<std::optional<RemoteDataRepository::Glance>> RemoteDataRepository::archiveGlance(
    std::optional<qint64> dueBeforeMs)
{
    const auto keep = keepAlive();
    QString path = QStringLiteral("/documents/glance");
    if (dueBeforeMs) {
        path += QLatin1Char('/') + number(*dueBeforeMs);
    }
    const std::optional<QByteArray> body = co_await callIfKnown("GET", path, {kDocumentsRefused});
    if (!body) {
        co_return std::nullopt;
    }
    const QJsonObject answer = RemoteJson::object(*body);
    Glance glance;
    const QJsonArray facts = RemoteJson::arrayValue(answer.value(QLatin1String("facts")));
    glance.facts.reserve(facts.size());
    for (const QJsonValue item : facts) {
        glance.facts.append(factOf(RemoteJson::objectValue(item)));
    }
    // Mirrors the choice made for the path. When no limit was given, dueBefore keeps its default,
    // which means it was not asked for, not that nothing is due.
    if (dueBeforeMs) {
        glance.dueBefore = RemoteJson::records<DueDocument>(
            RemoteJson::arrayValue(answer.value(QLatin1String("due"))));
    }
    co_return glance;
}

// The record's stored path belongs to the office's machine, so the file is fetched by document id
// and the path of the local copy is returned. The first opening needs the server; later ones are
// met from the cache while the name stays the same.
QCoro::Task<QString> RemoteDataRepository::resolveOpenablePath(DocumentRecord document)
{
    const auto keep = keepAlive();
    co_return co_await cached(RemoteFileCache::documentName(document),
                              QStringLiteral("/files/") + idText(document.id),
                              {QStringLiteral("Belge sunucudan indirilemedi")});
}

// Cash

QCoro::Task<QList<CashBook>> RemoteDataRepository::getCashBooks()
{
    const auto keep = keepAlive();
    const QByteArray body = co_await call("GET", QStringLiteral("/cash/books"),
                                          {QStringLiteral("Sunucudan kasalar alınamadı")});
    co_return RemoteJson::records<CashBook>(body);
}

// Only the new id comes back. `book` is this coroutine's own copy, so the caller must put the id
// into its record itself.
QCoro::Task<qint64> RemoteDataRepository::insertCashBook(CashBook book)
{
    const auto keep = keepAlive();
    const QByteArray body = co_await call("POST", QStringLiteral("/cash/books"),
                                          {QStringLiteral("Kasa eklenemedi")}, mapOf(book.toMap()));
    co_return RemoteJson::integer(RemoteJson::object(body).value(QLatin1String("id")));
}

QCoro::Task<> RemoteDataRepository::updateCashBook(CashBook book)
{
    const auto keep = keepAlive();
    co_await call("PUT", QStringLiteral("/cash/books/") + idText(book.id),
                  Refusal::ofRecord(QStringLiteral("Kasa güncellenemedi")), mapOf(book.toMap()));
}

QCoro::Task<> RemoteDataRepository::deleteCashBook(qint64 bookId)
{
    const auto keep = keepAlive();
    co_await call("DELETE", QStringLiteral("/cash/books/") + number(bookId),
                  Refusal::ofRecord(QStringLiteral("Kasa silinemedi")));
}

QCoro::Task<QMap<qint64, double>> RemoteDataRepository::cashBookBalances()
{
    const auto keep = keepAlive();
    const QByteArray body = co_await call("GET", QStringLiteral("/cash/balances"),
                                          {QStringLiteral("Bakiyeler alınamadı")});
    const QJsonObject perBook = RemoteJson::object(body);
    QMap<qint64, double> balances;
    for (auto it = perBook.constBegin(); it != perBook.constEnd(); ++it) {
        // Book ids arrive as text keys: {"3": 250.5, "7": -40} becomes {3: 250.5, 7: -40}.
        // RemoteJson::number reads a double here and is unrelated to this file's number(), which
        // writes an integer as text.
        balances.insert(RemoteJson::integerKey(it.key()), RemoteJson::number(it.value()));
    }
    co_return balances;
}

QCoro::Task<QList<CashEntry>> RemoteDataRepository::getCashEntries(qint64 bookId)
{
    const auto keep = keepAlive();
    const QByteArray body =
        co_await call("GET", QStringLiteral("/cash/books/%1/entries").arg(bookId),
                      {QStringLiteral("Hareketler alınamadı")});
    co_return RemoteJson::records<CashEntry>(body);
}

// The book is taken from the entry itself, so entry.bookId must be set before the call: it forms
// the path under which the entry is created.
QCoro::Task<qint64> RemoteDataRepository::insertCash(CashEntry entry)
{
    const auto keep = keepAlive();
    const QByteArray body =
        co_await call("POST", QStringLiteral("/cash/books/%1/entries").arg(entry.bookId),
                      {QStringLiteral("Hareket eklenemedi")}, mapOf(entry.toMap()));
    co_return RemoteJson::integer(RemoteJson::object(body).value(QLatin1String("id")));
}

// Unlike insertCash, this addresses the entry by its own id. The path does not name the book; it
// can reach the server only through the entry's map.
QCoro::Task<> RemoteDataRepository::updateCash(CashEntry entry)
{
    const auto keep = keepAlive();
    co_await call("PUT", QStringLiteral("/cash/entries/") + idText(entry.id),
                  Refusal::ofRecord(QStringLiteral("Hareket güncellenemedi")),
                  mapOf(entry.toMap()));
}

QCoro::Task<> RemoteDataRepository::deleteCash(qint64 entryId)
{
    const auto keep = keepAlive();
    co_await call("DELETE", QStringLiteral("/cash/entries/") + number(entryId),
                  Refusal::ofRecord(QStringLiteral("Hareket silinemedi")));
}

QCoro::Task<QList<Receipt>> RemoteDataRepository::getReceipts(qint64 bookId)
{
    const auto keep = keepAlive();
    const QByteArray body =
        co_await call("GET", QStringLiteral("/cash/books/%1/receipts").arg(bookId),
                      {QStringLiteral("Fişler alınamadı")});
    co_return RemoteJson::records<Receipt>(body);
}

// The cache name is made from the whole receipt, but the request needs only its id, so both must
// come from the same record.
QCoro::Task<QString> RemoteDataRepository::resolveReceiptPhotoPath(Receipt receipt)
{
    const auto keep = keepAlive();
    co_return co_await cached(RemoteFileCache::receiptName(receipt),
                              QStringLiteral("/cash/receipts/%1/photo").arg(idText(receipt.id)),
                              {QStringLiteral("Fotoğraf sunucudan indirilemedi")});
}

// Attendance and advances

QCoro::Task<QList<AttendanceEntry>> RemoteDataRepository::getAttendanceMonth(int year, int month)
{
    const auto keep = keepAlive();
    // Month and year go into the path as given, without padding or a range check: 2024 and 3 give
    // "/puantaj/month/2024/3".
    const QByteArray body =
        co_await call("GET", QStringLiteral("/puantaj/month/%1/%2").arg(year).arg(month),
                      {QStringLiteral("Puantaj alınamadı")});
    co_return RemoteJson::records<AttendanceEntry>(body);
}

// The path order is employee, year, month, so employee 12 in March 2024 is
// "/puantaj/employee/12/2024/3". All three are integers, and a swap would compile without
// complaint.
QCoro::Task<QList<AttendanceEntry>> RemoteDataRepository::getAttendanceForEmployeeMonth(
    qint64 employeeId, int year, int month)
{
    const auto keep = keepAlive();
    const QByteArray body = co_await call(
        "GET", QStringLiteral("/puantaj/employee/%1/%2/%3").arg(employeeId).arg(year).arg(month),
        {QStringLiteral("Puantaj alınamadı")});
    co_return RemoteJson::records<AttendanceEntry>(body);
}

// Names no record id and ignores the answer's body, so the caller uses the same call for a first
// entry and for a changed one.
QCoro::Task<> RemoteDataRepository::setAttendance(AttendanceEntry entry)
{
    const auto keep = keepAlive();
    co_await call("POST", QStringLiteral("/puantaj/entries"),
                  {QStringLiteral("Puantaj kaydedilemedi")}, mapOf(entry.toMap()));
}

// An entry is addressed by employee and day rather than by record id, hence the plain refusal: a
// 404 reads "Puantaj silinemedi (404)", not as a record that is gone.
QCoro::Task<> RemoteDataRepository::clearAttendance(qint64 employeeId, qint64 ymd)
{
    const auto keep = keepAlive();
    co_await call("DELETE", QStringLiteral("/puantaj/entries/%1/%2").arg(employeeId).arg(ymd),
                  {QStringLiteral("Puantaj silinemedi")});
}

QCoro::Task<QList<Advance>> RemoteDataRepository::getAdvancesMonth(int year, int month)
{
    const auto keep = keepAlive();
    const QByteArray body =
        co_await call("GET", QStringLiteral("/puantaj/advances/month/%1/%2").arg(year).arg(month),
                      {QStringLiteral("Avanslar alınamadı")});
    co_return RemoteJson::records<Advance>(body);
}

QCoro::Task<QList<Advance>> RemoteDataRepository::getAdvancesForEmployeeMonth(qint64 employeeId,
                                                                              int year, int month)
{
    const auto keep = keepAlive();
    const QByteArray body = co_await call(
        "GET",
        QStringLiteral("/puantaj/advances/employee/%1/%2/%3").arg(employeeId).arg(year).arg(month),
        {QStringLiteral("Avanslar alınamadı")});
    co_return RemoteJson::records<Advance>(body);
}

// The answer is discarded and no id is returned, so a caller that wants to delete the new advance
// must first read the list again to learn its id.
QCoro::Task<> RemoteDataRepository::insertAdvance(Advance advance)
{
    const auto keep = keepAlive();
    co_await call("POST", QStringLiteral("/puantaj/advances"), {QStringLiteral("Avans eklenemedi")},
                  mapOf(advance.toMap()));
}

QCoro::Task<> RemoteDataRepository::deleteAdvance(qint64 id)
{
    const auto keep = keepAlive();
    co_await call("DELETE", QStringLiteral("/puantaj/advances/") + number(id),
                  Refusal::ofRecord(QStringLiteral("Avans silinemedi")));
}

// Tasks

QCoro::Task<QList<TaskItem>> RemoteDataRepository::getTasks()
{
    const auto keep = keepAlive();
    const QByteArray body =
        co_await call("GET", QStringLiteral("/tasks"), {QStringLiteral("Görevler alınamadı")});
    co_return RemoteJson::records<TaskItem>(body);
}

// The new task's id is the only part of the answer that is read; anything else the server may have
// set shows up at the next getTasks.
QCoro::Task<qint64> RemoteDataRepository::insertTask(TaskItem task)
{
    const auto keep = keepAlive();
    const QByteArray body =
        co_await call("POST", QStringLiteral("/tasks"), {QStringLiteral("Görev eklenemedi")},
                      mapOf(task.toMap()));
    co_return RemoteJson::integer(RemoteJson::object(body).value(QLatin1String("id")));
}

QCoro::Task<> RemoteDataRepository::updateTask(TaskItem task)
{
    const auto keep = keepAlive();
    co_await call("PUT", QStringLiteral("/tasks/") + idText(task.id),
                  Refusal::ofRecord(QStringLiteral("Görev güncellenemedi")), mapOf(task.toMap()));
}

QCoro::Task<> RemoteDataRepository::deleteTask(qint64 id)
{
    const auto keep = keepAlive();
    co_await call("DELETE", QStringLiteral("/tasks/") + number(id),
                  Refusal::ofRecord(QStringLiteral("Görev silinemedi")));
}

// Site reports

QCoro::Task<QList<SiteReport>> RemoteDataRepository::getSiteReports()
{
    const auto keep = keepAlive();
    const QByteArray body = co_await call("GET", QStringLiteral("/site-reports"),
                                          {QStringLiteral("Saha raporları alınamadı")});
    co_return RemoteJson::records<SiteReport>(body);
}

// A report can have several photos, so the index goes into both the cache name and the path:
// report 5 with index 2 asks for "/site-reports/5/photos/2". photos.value(index) gives a default
// value instead of failing when the index is out of range, so the server then decides.
QCoro::Task<QString> RemoteDataRepository::resolveSiteReportPhotoPath(SiteReport report, int index)
{
    const auto keep = keepAlive();
    const QString name = RemoteFileCache::siteReportPhotoName(report.id.value_or(0), index,
                                                              report.photos.value(index));
    co_return co_await cached(
        name, QStringLiteral("/site-reports/%1/photos/%2").arg(idText(report.id)).arg(index),
        {QStringLiteral("Fotoğraf sunucudan indirilemedi")});
}

// Approval requests

QCoro::Task<QList<OnayTalebi>> RemoteDataRepository::getOnayTalepleri()
{
    const auto keep = keepAlive();
    const QByteArray body = co_await call("GET", QStringLiteral("/onay-talepleri"),
                                          {QStringLiteral("Talepler alınamadı")});
    co_return RemoteJson::records<OnayTalebi>(body);
}

QCoro::Task<OnayTalebi> RemoteDataRepository::insertOnayTalebi(OnayTalebi talep)
{
    const auto keep = keepAlive();
    const QByteArray body =
        co_await call("POST", QStringLiteral("/onay-talepleri"),
                      {QStringLiteral("Talep gönderilemedi")}, mapOf(talep.toMap()));
    // The server's stored version: a non-owner's request comes back pending under its person.
    co_return readRecord<OnayTalebi>(RemoteJson::object(body));
}

// The decision travels as the enum's number, unlike a service request's state, which is sent by
// name. Renumbering OnayDurumu would therefore change what the server is told.
QCoro::Task<> RemoteDataRepository::decideOnayTalebi(qint64 id, OnayDurumu durum,
                                                     std::optional<qint64> bookId,
                                                     std::optional<QString> redNotu)
{
    const auto keep = keepAlive();
    // All three keys are always sent, null when absent.
    const QJsonObject decision{
        {QStringLiteral("durum"), static_cast<int>(durum)},
        {QStringLiteral("bookId"), bookId ? QJsonValue(*bookId) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("redNotu"), redNotu ? QJsonValue(*redNotu) : QJsonValue(QJsonValue::Null)},
    };
    // Kept in a variable because the conflict text is set separately. A 403 gets the owner's text,
    // a 409 the already-decided text, and other failures fall back to "Karar kaydedilemedi" with
    // their status.
    Refusal refusal = Refusal::ofRecord(QStringLiteral("Karar kaydedilemedi"), 403, ownerOnly());
    // Decided meanwhile, at the office or from another machine: said as the office says it.
    refusal.movedOnText = OnayTalebi::kAlreadyDecided;
    co_await call("PUT", QStringLiteral("/onay-talepleri/") + number(id), std::move(refusal),
                  QJsonDocument(decision).toJson(QJsonDocument::Compact));
}

// Read-only lists

QCoro::Task<QList<AlisFaturasi>> RemoteDataRepository::getAlisFaturalari()
{
    const auto keep = keepAlive();
    const QByteArray body =
        co_await call("GET", QStringLiteral("/alis-faturalari"),
                      {QStringLiteral("Alış faturaları alınamadı"), 403, ownerOnly()});
    co_return RemoteJson::records<AlisFaturasi>(body);
}

QCoro::Task<QList<SatinAlmaTalebi>> RemoteDataRepository::getSatinAlmaTalepleri()
{
    const auto keep = keepAlive();
    const QByteArray body =
        co_await call("GET", QStringLiteral("/satin-alma"),
                      {QStringLiteral("Satın alma talepleri alınamadı"), 403, ownerOnly()});
    co_return RemoteJson::records<SatinAlmaTalebi>(body);
}

QCoro::Task<QList<Teklif>> RemoteDataRepository::getTeklifler()
{
    const auto keep = keepAlive();
    const QByteArray body =
        co_await call("GET", QStringLiteral("/teklifler"),
                      {QStringLiteral("Teklifler alınamadı"), 403, ownerOnly()});
    co_return RemoteJson::records<Teklif>(body);
}

QCoro::Task<QList<Project>> RemoteDataRepository::getProjects()
{
    const auto keep = keepAlive();
    // The 403 text differs from the owner-only lists: it speaks of the projects the user is
    // entitled to, not of a section closed to everyone but the owner.
    const QByteArray body =
        co_await call("GET", QStringLiteral("/projects"),
                      {QStringLiteral("Projeler alınamadı"), 403,
                       QStringLiteral("Bu bölüm sadece yetkiniz olan projeler içindir (403)")});
    co_return RemoteJson::records<Project>(body);
}

QCoro::Task<QList<StokMalzeme>> RemoteDataRepository::getStokMalzemeleri()
{
    const auto keep = keepAlive();
    // No status has a text of its own here, so a 403 simply reads "Malzeme listesi alınamadı
    // (403)".
    const QByteArray body = co_await call("GET", QStringLiteral("/stok-malzemeleri"),
                                          {QStringLiteral("Malzeme listesi alınamadı")});
    co_return RemoteJson::records<StokMalzeme>(body);
}

// Service requests

QCoro::Task<QList<ServisTalebi>> RemoteDataRepository::getServisTalepleri()
{
    const auto keep = keepAlive();
    const QByteArray body = co_await call("GET", QStringLiteral("/servis-talepleri"),
                                          {QStringLiteral("Servis talepleri alınamadı")});
    co_return RemoteJson::records<ServisTalebi>(body);
}

// Sends the state by name, so the enum's numbers can change without affecting the exchange. Like
// the two additions below it, it only builds the body and leaves sending and refusals to
// servisChange.
QCoro::Task<> RemoteDataRepository::updateServisTalebiDurum(qint64 id, ServisDurumu durum,
                                                            std::optional<QString> note)
{
    const auto keep = keepAlive();
    // "not" only when a note is given: without it the server keeps the stored one.
    QJsonObject change{{QStringLiteral("durum"), servisDurumuName(durum)}};
    // The test is for presence, not content: an empty note that was given is still sent, and only
    // an absent one is left out.
    if (note) {
        change.insert(QStringLiteral("not"), *note);
    }
    co_await servisChange(id, "durum", QStringLiteral("Durum güncellenemedi"), change);
}

// Sends just the material's id and the amount. Nothing is returned, so the caller has to read the
// requests again to see the added part.
QCoro::Task<> RemoteDataRepository::servisParcaEkleUzaktan(qint64 id, qint64 malzemeId,
                                                           double miktar)
{
    const auto keep = keepAlive();
    const QJsonObject part{{QStringLiteral("malzemeId"), malzemeId},
                           {QStringLiteral("miktar"), miktar}};
    co_await servisChange(id, "parca", QStringLiteral("Parça eklenemedi"), part);
}

QCoro::Task<> RemoteDataRepository::servisFotoEkleUzaktan(qint64 id, QByteArray bytes,
                                                          QString extension)
{
    const auto keep = keepAlive();
    // JSON cannot hold raw bytes, so the photo goes as Base64, four characters for every three
    // bytes: 3,000,000 bytes become 4,000,000 characters. The whole text is held in memory and
    // sent under the ordinary request limit.
    const QJsonObject photo{{QStringLiteral("dataBase64"), QString::fromLatin1(bytes.toBase64())},
                            {QStringLiteral("extension"), extension}};
    co_await servisChange(id, "foto", QStringLiteral("Fotoğraf yüklenemedi"), photo);
}

// Common end of the three service changes; `change` is the last path segment, so id 7 with "durum"
// posts to "/servis-talepleri/7/durum". The coroutine copies only the pointer, so `change` must
// outlive the awaits, as the string literals passed here do.
QCoro::Task<> RemoteDataRepository::servisChange(qint64 id, const char* change, QString failure,
                                                 QJsonObject body)
{
    const auto keep = keepAlive();
    // Another technician's request is refused with its own text; one the office closed since
    // the list was read reads as having moved on.
    Refusal refusal =
        Refusal::ofRecord(failure, 403, QStringLiteral("Bu talep size atanmadı (403)"));
    // call compares these with the "error" text of a 400 reply, so they must match the server's
    // wording exactly. The constants come from the service that defines them rather than being
    // retyped here.
    refusal.movedOn = {ServisTalebiChanges::kClosedDurum, ServisTalebiChanges::kClosedForAdditions};
    co_await call("POST",
                  QStringLiteral("/servis-talepleri/%1/%2").arg(id).arg(QLatin1String(change)),
                  refusal, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

// Uses exchange instead of call because here a 403 is a normal answer: call would have turned it
// into an exception before it could be read as "nothing to show".
QCoro::Task<std::optional<ProjectFinancials>> RemoteDataRepository::getProjectFinancials(
    qint64 projectId)
{
    const auto keep = keepAlive();
    const QString path = QStringLiteral("/projects/%1/financials").arg(projectId);
    const RemoteHttp::Reply reply = co_await exchange("GET", path);
    // A user who may not see the project's money gets none, not a failure.
    if (reply.status == 403) {
        co_return std::nullopt;
    }
    // Tested after the 403 case, so everything left is a real failure. A missing project is not
    // singled out: a 404 reads "Proje finansalları alınamadı (404)".
    if (reply.status != 200) {
        throw AppError(QStringLiteral("Proje finansalları alınamadı (%1)").arg(reply.status));
    }
    co_return ProjectFinancials::fromMap(RemoteJson::object(reply.body));
}
