#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <QCoroTask>

#include "engine/doc_category.h"
#include "utils/app_error.h"

// A rename onto the name of another type: two entries of one name would be counted twice by
// the audit and removed together by one "Sil".
class DuplicateTypeName : public StateError {
public:
    DuplicateTypeName() : StateError(QStringLiteral("Bu adda bir belge türü zaten var.")) {}
};

// The document-type catalogue, kept in this machine's preferences on every machine (a client
// too: it decides what this machine recognises and tracks).
class DocumentTypeOperations {
public:
    static QList<DocCategory> catalogue();
    // Stores the type in place of the one named `previousName` (none for a new type, which
    // replaces a type of its own name in place, else is appended). Throws DuplicateTypeName
    // when a rename meets another type's name; the catalogue is then unchanged.
    static QCoro::Task<> save(DocCategory category, std::optional<QString> previousName);
    // Removes every type of that name.
    static QCoro::Task<> remove(QString name);
};
