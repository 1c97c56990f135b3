#pragma once

#include <QString>

// The writes of an area that a client machine shows from the office: there the records carry
// the office's ids, which are never applied to this machine's database.
namespace ClientRecords {

inline const QString kRefusal =
    QStringLiteral("Bu kayıt ofis bilgisayarında tutuluyor; bu işlemi ofis bilgisayarında yapın.");

// The one refusal of a write a client machine does not offer: throws StateError with the
// table's sentence for `key` (kRefusal where the table gives none) unless ClientOffers lets
// this machine write under it.
void requireWritable(const QString& key);

}  // namespace ClientRecords
