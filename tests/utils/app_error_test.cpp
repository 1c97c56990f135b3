/*
 * Checks that every listed error type can be caught as AppError and still reports its own kind,
 * message and text form. Each case holds a function that throws; the loop catches the error and
 * compares its accessors with the table.
 */
#include <gtest/gtest.h>

#include <functional>

#include "services/platform_error.h"
#include "utils/app_error.h"

TEST(AppError, EachKindKeepsItsTextForm)
{
    struct Case {
        std::function<void()> fail;
        ErrorKind kind;
        const char* text;
    };
    const QString message = QStringLiteral("Kayıt okunamadı: ğüşıöç");
    const Case cases[] = {
        {[&] { throw AppError(message); }, ErrorKind::exception, "Exception"},
        {[&] { throw StateError(message); }, ErrorKind::stateError, "StateError"},
        {[&] { throw FormatError(message); }, ErrorKind::formatException, "FormatException"},
        {[&] { throw RecordTypeError(message); }, ErrorKind::typeError, "TypeError"},
        {[&] { throw RecordRangeError(message); }, ErrorKind::rangeError, "RangeError"},
        {[&] { throw DatabaseError(message, 5); }, ErrorKind::databaseException,
         "DatabaseException"},
        {[&] { throw PlatformError(message, QStringLiteral("no_window")); },
         ErrorKind::platformException, "PlatformException"},
        {[&] { throw AppError(message, ErrorKind::socketException); }, ErrorKind::socketException,
         "SocketException"},
    };
    for (const Case& c : cases) {
        try {
            c.fail();
            // Reached only when nothing was thrown. An exception that is not an AppError passes
            // the handler by and is reported by the test framework.
            ADD_FAILURE() << c.text;
        } catch (const AppError& error) {
            // The form is kind, colon, message, as in "StateError: Kayıt okunamadı: ğüşıöç". The
            // database code 5 and the platform code "no_window" take no part in it.
            const QString textForm = QString::fromLatin1(c.text) + QStringLiteral(": ") + message;
            EXPECT_EQ(error.kind(), c.kind) << c.text;
            EXPECT_EQ(errorKindName(error.kind()), QString::fromLatin1(c.text));
            EXPECT_EQ(error.message(), message) << c.text;
            EXPECT_EQ(error.toString(), textForm);
            // what() returns bytes, so the non-ASCII letters must arrive as UTF-8.
            EXPECT_EQ(QByteArray(error.what()), textForm.toUtf8());
        }
    }
}
