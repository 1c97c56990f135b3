#pragma once

#include <QtGlobal>

// What one server grants its clients, so that nobody who reaches the port can hold its memory,
// its connections or its time. Tests shorten the times.
struct HttpLimits {
    // The request line and header fields together.
    qint64 maxHeadBytes = 64 * 1024;
    // Large enough for base64 photos inside a JSON body.
    qint64 maxBodyBytes = 32LL * 1024 * 1024;
    // A larger body is read only for a request that presents a session: nobody who merely
    // reaches the port can make the server hold more. A login's body is far smaller.
    qint64 maxOpenBodyBytes = 256 * 1024;
    // The request bodies that all connections hold together.
    qint64 maxBufferedBytes = 96LL * 1024 * 1024;
    // The ordinary slots, in all and from one address, with a session or without. When they
    // are full, the address holding the most gives a newcomer from an address holding fewer
    // one of its connections that waits for its next request, so that a few addresses holding
    // their share lock no other out.
    int maxConnections = 256;
    int maxConnectionsPerAddress = 64;
    // Past either count this many more connections are taken on trial: each is served only if
    // its request presents a valid session, so that one peer holding every other slot does not
    // lock out the accounts. When the trial slots are full, the oldest that has sent nothing
    // gives its slot to the newcomer.
    int sessionReserve = 32;
    // The connections that present one account's sessions, wherever they come from, and how
    // many of them may stand in the reserve: a login holding its share leaves the others room,
    // and no login spends the reserve alone. A client program holds six at most, and a few
    // devices may share one account.
    int maxConnectionsPerLogin = 32;
    int maxReservePerLogin = 8;
    // A connection that has sent nothing since it opened ends after this long, and one on trial
    // is answered 503 when its head has not come within the shorter time.
    int silentTimeoutMs = 5'000;
    int trialHeadMs = 2'000;
    // From the moment a connection waits for a request until that request's head is complete:
    // an idle connection and one that sends its head a byte at a time end alike.
    int headTimeoutMs = 30'000;
    // A body must bring at least `bodyFloorBytes` (or the rest of it) in every window.
    int bodyWindowMs = 10'000;
    qint64 bodyFloorBytes = 64 * 1024;
    // A reply that the client does not take for this long ends the connection.
    int writeStallMs = 30'000;
};
