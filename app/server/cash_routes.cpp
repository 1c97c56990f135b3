/*
 * Serves the cash books and what hangs on them. handle compares the second and fourth path
 * segments, the method and the segment count, then passes ids and records to CashQueries; changes
 * to an entry go through CashEntryChanges instead. Only the list of books uses the shared
 * ReplyCache. Ids are taken from the path, and amounts of entries are checked before anything is
 * written.
 */
#include "server/cash_routes.h"

#include <QJsonValue>

#include "db/database_helper.h"
#include "server/http_error.h"
#include "server/reply_cache.h"
#include "server/server_request.h"
#include "services/cash_entry_changes.h"
#include "utils/ordered_json.h"

ServerReply CashRoutes::handle(const ServerRequest& request)
{
    CashQueries& cash = DatabaseHelper::instance().cash();
    const QString invalidId = QStringLiteral("Geçersiz id");
    const QString part = request.segment(1);
    // The word after an id, as in /cash/books/7/entries, where "books" is segment 1, 7 is segment
    // 2 and "entries" is segment 3.
    const QString tail = request.segment(3);
    const bool books = part == QLatin1String("books");
    const bool entries = part == QLatin1String("entries");

    if (books && request.is("GET", 2)) {
        // Asked for on every visit of a client's cash screen, changed rarely.
        ReplyCache& cache = ReplyCache::instance();
        // Taken before the books are read and handed to store with the reply. Taken after the
        // read, it could make a reply look newer than its data if a write came in between.
        const quint64 stamp = cache.stamp();
        if (std::optional<QByteArray> kept = cache.find(QStringLiteral("cash/books"))) {
            return ServerReply::json(*kept);
        }
        ServerReply reply = ServerReply::records(cash.getCashBooks());
        // Kept under the same key that find uses above, with cash_books named as the table the
        // reply was read from. A reply that starts reading further tables must name them here too.
        cache.store(QStringLiteral("cash/books"), {QStringLiteral("cash_books")}, reply.body,
                    stamp);
        return reply;
    }
    if (books && request.is("POST", 2)) {
        return ServerReply::id(cash.insertCashBook(request.record<CashBook>()));
    }
    if (books && request.is("PUT", 3)) {
        const qint64 id = request.intSegment(2, invalidId);
        cash.updateCashBook(request.record<CashBook>(id));
        return ServerReply::ok();
    }
    if (books && request.is("DELETE", 3)) {
        cash.deleteCashBook(request.intSegment(2, invalidId));
        return ServerReply::ok();
    }
    if (part == QLatin1String("balances") && request.is("GET", 2)) {
        return balances();
    }
    if (books && tail == QLatin1String("entries") && request.is("GET", 4)) {
        return ServerReply::records(cash.getCashEntries(request.intSegment(2, invalidId)));
    }
    if (books && tail == QLatin1String("entries") && request.is("POST", 4)) {
        const qint64 bookId = request.intSegment(2, invalidId);
        CashEntry entry = request.record<CashEntry>();
        // The book in the path wins over any bookId in the body.
        entry.bookId = bookId;
        ServerRequest::requirePositiveAmount(entry.amount);
        return ServerReply::id(cash.insertCash(entry));
    }
    if (entries && request.is("PUT", 3)) {
        const qint64 id = request.intSegment(2, invalidId);
        const CashEntry entry = request.record<CashEntry>(id);
        ServerRequest::requirePositiveAmount(entry.amount);
        // As the office's own screen changes it, so the movement follows the direction.
        CashEntryChanges::update(entry);
        return ServerReply::ok();
    }
    if (entries && request.is("DELETE", 3)) {
        // Goes through the call that also handles the entry's linked cari movement, so a plain
        // entry delete is no substitute.
        cash.deleteCashWithCariLink(request.intSegment(2, invalidId));
        return ServerReply::ok();
    }
    if (books && tail == QLatin1String("receipts") && request.is("GET", 4)) {
        return ServerReply::records(cash.getReceipts(request.intSegment(2, invalidId)));
    }
    // Here the id is a receipt's, while in the route above it is a book's: /cash/receipts/7/photo
    // against /cash/books/7/receipts.
    if (part == QLatin1String("receipts") && tail == QLatin1String("photo") &&
        request.is("GET", 4)) {
        const std::optional<Receipt> receipt = cash.getReceipt(request.intSegment(2, invalidId));
        if (!receipt) {
            throw HttpError::notFound(QStringLiteral("Fiş bulunamadı"));
        }
        return ServerReply::imageFile(receipt->photoPath);
    }
    throw HttpError::notFound();
}

ServerReply CashRoutes::balances()
{
    QList<OrderedJson::Field> fields;
    const QMap<qint64, double> perBook = DatabaseHelper::instance().cash().cashBookBalances();
    // QMap iterates in ascending key order, so the fields are appended by book id. JSON keys must
    // be text: a balance of 150.5 in book 3 becomes "3": 150.5.
    for (auto it = perBook.cbegin(); it != perBook.cend(); ++it) {
        fields.append({QString::number(it.key()), OrderedJson::value(QJsonValue(it.value()))});
    }
    return ServerReply::json(OrderedJson::object(fields));
}
