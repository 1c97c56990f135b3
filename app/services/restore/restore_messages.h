#pragma once

#include <QString>

// Why a restore was refused, in the user's words. Every refusal comes before anything of the
// firm has changed, and each sentence says so where the user might fear otherwise.
namespace RestoreMessages {

extern const QString kNotAnArchive;
extern const QString kNoDatabase;
// The database entry is no readable SQLite database.
extern const QString kDamagedDatabase;
// A sound SQLite database, but not one of this program: no tables, another program's, or
// without the tables its schema version must have.
extern const QString kForeignDatabase;
// Written by a newer version of the program, whose schema this one does not know.
extern const QString kNewerDatabase;
// Triggers or views other than the program's own, which would run on its writes.
extern const QString kForeignSchemaObjects;
// Entries whose data overlap, as in a ZIP bomb.
extern const QString kOverlappingEntries;
// More to unpack than an archive of this size can honestly hold, or an entry longer than it
// says it is.
extern const QString kTooLarge;
extern const QString kNoSpace;
extern const QString kLinkEntry;
extern const QString kEscapingEntry;

}  // namespace RestoreMessages
