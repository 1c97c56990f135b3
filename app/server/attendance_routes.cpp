/*
 * Serves attendance and advances by trying one route after another. The words in the path, the
 * method and the number of segments must all fit; the first match reads its numbers from the path,
 * makes one PersonQueries call and returns. A request that fits none ends as not found. Segment
 * counts include the leading one, so GET /puantaj/month/2025/3 has 4, with the year at index 2 and
 * the month at index 3.
 */
#include "server/attendance_routes.h"

#include "db/database_helper.h"
#include "server/http_error.h"
#include "server/server_request.h"

namespace {

// Carries both numbers out of monthAt, so that callers cannot take one without the other.
struct Month {
    int year;
    int month;
};

// The year and month in the last two segments.
Month monthAt(const ServerRequest& request, qsizetype yearIndex, const QString& error)
{
    // A braced list is evaluated from left to right, so the year is read, and refused, before the
    // month.
    return {static_cast<int>(request.intSegment(yearIndex, error)),
            static_cast<int>(request.intSegment(yearIndex + 1, error))};
}

}  // namespace

ServerReply AttendanceRoutes::handle(const ServerRequest& request)
{
    PersonQueries& persons = DatabaseHelper::instance().persons();
    const QString badMonth = QStringLiteral("Geçersiz yıl/ay");
    const QString badParameter = QStringLiteral("Geçersiz parametre");
    const QString part = request.segment(1);
    const QString sub = request.segment(2);
    const bool advances = part == QLatin1String("advances");

    if (part == QLatin1String("month") && request.is("GET", 4)) {
        const Month m = monthAt(request, 2, badMonth);
        return ServerReply::records(persons.getAttendanceMonth(m.year, m.month));
    }
    if (part == QLatin1String("employee") && request.is("GET", 5)) {
        // The person comes ahead of the year, which moves the year from index 2 to 3.
        const qint64 personId = request.intSegment(2, badParameter);
        const Month m = monthAt(request, 3, badParameter);
        return ServerReply::records(
            persons.getAttendanceForEmployeeMonth(personId, m.year, m.month));
    }
    if (part == QLatin1String("entries") && request.is("POST", 2)) {
        persons.setAttendance(request.record<AttendanceEntry>());
        return ServerReply::ok();
    }
    if (part == QLatin1String("entries") && request.is("DELETE", 4)) {
        const qint64 personId = request.intSegment(2, badParameter);
        persons.clearAttendance(personId, request.intSegment(3, badParameter));
        return ServerReply::ok();
    }
    // Advances have one word more in front, so each index is one higher than in the attendance
    // route of the same kind.
    if (advances && sub == QLatin1String("month") && request.is("GET", 5)) {
        const Month m = monthAt(request, 3, badMonth);
        return ServerReply::records(persons.getAdvancesMonth(m.year, m.month));
    }
    if (advances && sub == QLatin1String("employee") && request.is("GET", 6)) {
        const qint64 personId = request.intSegment(3, badParameter);
        const Month m = monthAt(request, 4, badParameter);
        return ServerReply::records(persons.getAdvancesForEmployeeMonth(personId, m.year, m.month));
    }
    if (advances && request.is("POST", 2)) {
        const Advance advance = request.record<Advance>();
        // Has to come before the insert, so that a refused amount leaves no advance behind.
        ServerRequest::requirePositiveAmount(advance.amount);
        persons.insertAdvance(advance);
        return ServerReply::ok();
    }
    if (advances && request.is("DELETE", 3)) {
        persons.deleteAdvance(request.intSegment(2, QStringLiteral("Geçersiz id")));
        return ServerReply::ok();
    }
    throw HttpError::notFound();
}
