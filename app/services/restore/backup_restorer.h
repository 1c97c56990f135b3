#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Puts a full backup archive back, in two halves. stage() reads the archive and checks it
// whole before anything is written: its layout (no overlapping entries, no link, no path out
// of the program folder), its stated sizes against the archive's size and the free space, and
// its database (a sound file of this program's schema, with no trigger or view but its own).
// It then unpacks every entry into the staging folder, each bounded by the size it states,
// upgrades and heals the database copy there and puts it all on the disk. RestoreSwap then puts the
// staged firm in place, the database last. A refused or failed stage() keeps nothing.
class BackupRestorer {
public:
    // The total to unpack may be at most this many times the archive's size (but always this
    // floor), and must leave this margin of free space.
    static constexpr qint64 kMaxExpansion = 200;
    static constexpr qint64 kExpansionFloor = 64LL * 1024 * 1024;
    static constexpr qint64 kSpaceMargin = 64LL * 1024 * 1024;

    struct Staged {
        // Archive entries that are not put back: outside the program folder's part, the
        // program's own working files, entries that cannot be read, or that have no place here
        // because a link, a file or a folder stands in the way.
        QStringList notRestored;
        // The staged files, the database not counted.
        int files = 0;
    };
    // (entries unpacked, entries to unpack)
    using Progress = std::function<void(int done, int total)>;

    // Any thread; the open database is not touched. Throws AppError with a text of
    // RestoreMessages, or with the file-system error of a failed write.
    static Staged stage(const QString& archivePath, const QString& programDir,
                        const Progress& progress = {});

    // The whole restore on the calling thread: stage(), then the swap with the database owner's
    // connection. The names of the entries not put back; throws like stage() and the swap.
    static QStringList restore(const QString& archivePath);
};
