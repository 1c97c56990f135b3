/*
 * Sends a document's PDF after finding its record by id and checking that the account may read it.
 * An unknown id is answered before the access check.
 */
#include "server/file_routes.h"

#include <algorithm>

#include "db/database_helper.h"
#include "server/http_error.h"
#include "server/server_request.h"
#include "models/user_role.h"

ServerReply FileRoutes::handle(const ServerRequest& request, const AppUser& user)
{
    const qint64 id = request.intSegment(1, QStringLiteral("Geçersiz id"));
    // Only documents outside the trash can be fetched.
    const QList<DocumentRecord> documents =
        DatabaseHelper::instance().documents().getAllDocuments();
    const auto found = std::find_if(documents.cbegin(), documents.cend(),
                                    [id](const DocumentRecord& d) { return d.id == id; });
    if (found == documents.cend()) {
        throw HttpError::notFound(QStringLiteral("Belge bulunamadı"));
    }
    // The owner skips the check. Two empty optionals compare equal, so the test for a missing
    // person keeps an account without one from matching a document that has none.
    if (!UserRole::isPatron(user.role) &&
        (!user.employeeId || found->employeeId != user.employeeId)) {
        throw HttpError::forbidden(QStringLiteral("Bu belgeye erişim yetkiniz yok"));
    }
    return ServerReply::programFile(found->filePath, QByteArrayLiteral("application/pdf"),
                                    ServerReply::Shelf::documents);
}
