#pragma once

// The state of one tracked document type for one person.
enum class DocStatus {
    missing,       // no document of the type
    noExpiry,      // documents exist, none with an expiry date
    expired,       // the latest expiry lies before now
    expiringSoon,  // the latest expiry lies within the next 30 days
    valid,
};
