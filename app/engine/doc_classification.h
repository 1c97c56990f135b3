#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// What classifying a document's text gives: its type ("Belirsiz" when none is recognised),
// its date and its expiry, each a local midnight.
struct DocClassification {
    QString type;
    std::optional<QDateTime> documentDate;
    std::optional<QDateTime> expiryDate;
};
