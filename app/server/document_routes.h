#pragma once

#include <QStringList>

#include <optional>

#include "server/server_reply.h"

class AppUser;
class ServerRequest;

// GET /documents…: the owner sees the whole archive, every other account only the documents
// of its own person.
class DocumentRoutes {
public:
    static ServerReply handle(const ServerRequest& request, const AppUser& user);
    // {"byEmployee": {"<id>"|"null": n}, "byType": {"<type>": n}} over documents outside the trash.
    static ServerReply counts();

    // Whose documents an account reads: every one for the owner, else its person's alone, and
    // none for an account without a person.
    struct Scope {
        bool any = true;
        std::optional<qint64> personId;
        static Scope of(const AppUser& user);
    };
    // GET /documents/due/<limitMs>: the due documents' few columns, as
    // DocumentQueries::dueDocuments reads them.
    static ServerReply due(qint64 limitMs, const Scope& scope);
    // GET /documents/overview/<nowMs>/<soonEndMs>/<dueBeforeMs>[/<type>…]: what the dashboard
    // shows of the archive, read as this machine reads its own:
    // {"archiveSize": n, "expired": n, "expiring": n, "due": [due document…],
    //  "facts": [{"employeeId", "docType", "expiryDate"}…]}, the facts of the given types.
    // GET /documents/glance[/<dueBeforeMs>]: one fact per document, as
    // DocumentQueries::documentFacts reads them, and with the moment the due documents before it:
    // {"facts": [{"employeeId", "docType", "expiryDate"}…][, "due": [due document…]]}.
    static ServerReply glance(std::optional<qint64> dueBeforeMs, const Scope& scope);
    static ServerReply overview(qint64 nowMs, qint64 soonEndMs, qint64 dueBeforeMs,
                                const QStringList& types, const Scope& scope);
};
