#include "operations/client_records.h"

#include "operations/client_offers.h"
#include "utils/app_error.h"

namespace ClientRecords {

void requireWritable(const QString& key)
{
    if (!ClientOffers::writable(key)) {
        throw StateError(kRefusal);
    }
}

}  // namespace ClientRecords
