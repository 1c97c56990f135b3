#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class DatabaseHelper;

// Swaps a restored firm into the program folder so that an interruption at any moment, a
// killed process or a power cut included, leaves the old firm whole or the new one whole.
//
// The restore first unpacks everything into the staging folder (".restore-yeni/files/…", the
// database as "mirvel.db" among the files) together with the plan of what goes where, and puts
// it on the disk with one sync. The swap then writes the state "swap", moves each file that a
// new one replaces aside into ".restore-eski", moves the new files in, and swaps the database
// last. Once the new database has opened, the state becomes "done" and the working folders go.
// A start that finds the state "swap" rolls back to the old firm; one that finds "done"
// finishes; working folders without a state are an unpacking that never reached its swap.
class RestoreSwap {
public:
    // What the staging folder holds and where it goes, paths relative to the program folder
    // with "/" between the steps.
    struct Plan {
        // The files, the database ("mirvel.db") last.
        QStringList files;
        // Folders made for the new files because they do not exist yet, parents first.
        QStringList newFolders;
    };

    explicit RestoreSwap(QString programDir);

    const QString& programDir() const { return m_programDir; }
    // Where a file of the plan is unpacked before the swap.
    QString stagedPath(const QString& relative) const;

    // Clears what an earlier restore left and makes an empty staging folder.
    void prepare();
    // Where a new file can go: none of the folders on its way below the program folder is a
    // link or a file, and no folder stands in its place. `checked` remembers folders found good.
    bool canPlace(const QString& relative, QSet<QString>& checked) const;
    // Stores the plan beside the staged files and puts everything staged on the disk.
    void seal(const Plan& plan);
    // Removes the staging folder of a restore that ends before its swap.
    void discard();

    // Writes the state "swap" and moves the files other than the database in, each file they
    // replace moved aside first. Returns the files that could not be placed; they stay out,
    // and the old file, if any, stays in place. `progress` gets (placed, total).
    QStringList placeFiles(const std::function<void(int, int)>& progress = {});
    // Closes the connection, puts the new database in place and opens it; only quick moves, so
    // that it may run on the connection's (the UI) thread. When any of it fails (the new file
    // does not open, say), the whole swap is rolled back, the old database comes back and the
    // error is rethrown.
    void placeDatabase(DatabaseHelper& helper);
    // Puts the moves on the disk and writes the state "done": from there on the new firm stays.
    // Any thread; waits for the disk. When it throws, the caller closes the connection and
    // rolls back.
    void commit();
    // Removes the working folders and the state.
    void cleanUp();
    // Puts the old files and database back and removes the new ones. The connection must be
    // closed.
    void rollBack();

    enum class Found { nothing, rolledBack, finished };
    // What a start finds of an interrupted restore, and sets right; before the database opens.
    static Found recover(const QString& programDir);
    // The line for the user about what recover() did; none when it found nothing.
    static std::optional<QString> recoveryMessage(Found found);

    // Test seam: called at each step of a restore ("unpacked" after every staged file,
    // "sealed", "swap", "placed" after every file, "database", "database-aside",
    // "database-in", "done", "cleaned"), so that a test can stop the process there.
    static void setStepHookForTesting(std::function<void(const QString& step)> hook);
    static void reachStep(const QString& step);

private:
    QString target(const QString& relative) const;
    QString aside(const QString& relative) const;
    QString stagingDir() const;
    QString asideDir() const;
    QString statePath() const;
    QString planPath() const;
    std::optional<Plan> readPlan() const;
    void writeState(const QString& state);
    bool placeOne(const QString& relative, QSet<QString>& checked);
    void rollBackOne(const QString& relative);

    QString m_programDir;
};
