/*
 * Maps listing, creating, updating and deleting tasks onto the task queries and answers 404 to any
 * other method or path length.
 */
#include "server/task_routes.h"

#include "db/database_helper.h"
#include "server/http_error.h"
#include "server/server_request.h"

ServerReply TaskRoutes::handle(const ServerRequest& request)
{
    TaskQueries& tasks = DatabaseHelper::instance().tasks();
    const QString invalidId = QStringLiteral("Geçersiz id");
    if (request.is("GET", 1)) {
        return ServerReply::records(tasks.getTasks());
    }
    if (request.is("POST", 1)) {
        return ServerReply::id(tasks.insertTask(request.record<TaskItem>()));
    }
    if (request.is("PUT", 2)) {
        // Parsed before the body is read, so a bad id answers 400 even when the body is malformed
        // too.
        const qint64 id = request.intSegment(1, invalidId);
        tasks.updateTask(request.record<TaskItem>(id));
        return ServerReply::ok();
    }
    if (request.is("DELETE", 2)) {
        tasks.deleteTask(request.intSegment(1, invalidId));
        return ServerReply::ok();
    }
    throw HttpError::notFound();
}
