#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// One document type of the catalogue: its name (also a document's `docType`), the keywords
// that recognise it (kept as typed, compared after normalisation), the validity in months
// (none = does not expire) and whether every person must hold one (compliance).
class DocCategory {
public:
    QString name;
    QStringList keywords;
    std::optional<int> validityMonths;
    bool tracked = false;

    // "name" must be a text; "keywords" missing or null is empty, its items are taken in
    // their text form; "validityMonths" a whole number or null; "tracked" missing is false.
    // Throws FormatError otherwise.
    static DocCategory fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    // {"name","keywords","validityMonths","tracked"} in that order, null included.
    QByteArray encoded() const;

    bool operator==(const DocCategory& other) const = default;
};
