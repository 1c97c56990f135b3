/*
 * Turns a hidden or read-only verdict for a key into a StateError; a writable key simply returns.
 */
#include "operations/client_records.h"

#include "operations/client_offers.h"
#include "utils/app_error.h"

namespace ClientRecords {

void requireWritable(const QString& key)
{
    if (!ClientOffers::writable(key)) {
        const QString why = ClientOffers::why(key);
        throw StateError(why.isEmpty() ? kRefusal : why);
    }
}

}  // namespace ClientRecords
