/*
 * Answers a request for one family name with the whole matching list from the database. The name
 * in the first path segment picks the query, and whatever matches no branch ends in the same
 * not-found error as a request of the wrong shape.
 */
#include "server/list_routes.h"

#include "db/database_helper.h"
#include "server/http_error.h"
#include "server/server_request.h"

ServerReply ListRoutes::handle(const ServerRequest& request)
{
    if (!request.is("GET", 1)) {
        throw HttpError::notFound();
    }
    DatabaseHelper& db = DatabaseHelper::instance();
    const QString family = request.segment(0);
    if (family == QLatin1String("alis-faturalari")) {
        return ServerReply::records(db.trade().getAlisFaturalari());
    }
    if (family == QLatin1String("satin-alma")) {
        return ServerReply::records(db.site().getSatinAlmaTalepleri());
    }
    if (family == QLatin1String("teklifler")) {
        return ServerReply::records(db.trade().getTeklifler());
    }
    if (family == QLatin1String("satislar")) {
        return ServerReply::records(db.trade().getSatislar());
    }
    if (family == QLatin1String("stok-malzemeleri")) {
        return ServerReply::records(db.stock().getStokMalzemeleri());
    }
    // Reached by names without a branch, so a new list needs its own above.
    throw HttpError::notFound();
}
