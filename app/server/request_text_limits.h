#pragma once

class QJsonObject;

// The longest text a request body may carry in each field, one table for every route: a key
// means the same kind of text in every record, and a key the table does not name takes the
// limit of notes. Records travel flat, so only the body's own fields are looked at.
struct RequestTextLimits {
    // Throws HttpError 400 naming the first text that is too long.
    static void check(const QJsonObject& body);
};
