#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Keeps the program's files in the program folder (see StorageLayout). Every save creates
// its file exclusively, so an existing file is never overwritten, and returns the absolute
// path written. A file appears under its name only once all its bytes are written; a failed
// save leaves nothing behind and throws AppError with the path in the message.
class StorageService {
public:
    // An archived document under "kisi_<id>", or "isimsiz" without a person; the name is
    // cleaned and ends in ".pdf".
    static QString saveDocument(const QByteArray& bytes, std::optional<qint64> personId,
                                const QString& fileName);
    // A generated PDF under "araclar"; the name is cleaned and ends in ".pdf".
    static QString saveOutput(const QByteArray& bytes, const QString& fileName);
    // Any converter output under "araclar", keeping the name's own extension.
    static QString saveGenericOutput(const QByteArray& bytes, const QString& fileName);
    // A service-request photo "servis_photos/servis_<ms><ext>". The extension may come from
    // a client: only a known image extension is kept, anything else becomes ".jpg".
    static QString saveServisFoto(const QByteArray& bytes, const QString& extension);
    // A signature "servis_imzalar/imza_<ms>.png"; `stampMs` gets the <ms> of its name.
    static QString saveServisImza(const QByteArray& png, qint64& stampMs);
    // A person's photo "person_photos/kisi_<ms><ext>", the extension checked the same way.
    static QString savePersonPhoto(const QByteArray& bytes, const QString& extension);
    // A copy of a picture picked on this machine, "receipts/fis_<ms><ext>", keeping the
    // source's extension with its dot (none when it has none).
    static QString saveReceipt(const QString& sourcePath);
    // A site-report photo "site_photos/santiye_<ms><ext>", keeping the chosen file's own
    // extension (with its dot; nothing when it has none).
    static QString saveSitePhoto(const QByteArray& bytes, const QString& extension);
    // Deletes the file when it exists; a missing file is no error. For a file the program
    // has just written itself; a path read from the database goes through deleteStoredFile.
    static void deleteFile(const QString& path);
    // Deletes a file whose path was read from the database, which a restored backup may have
    // brought from anywhere. Only a file inside the program folder is deleted, judged by where
    // it really is with links followed, and never one of the program's working files (the
    // database, the backups); any other path is left alone and logged. False when it was
    // left alone; a missing file counts as deleted. Throws AppError when the deletion fails.
    static bool deleteStoredFile(const QString& path);

    // The lower-cased image extension with its dot, or ".jpg" when it is not a known one.
    static QString imageExtension(const QString& extension);

private:
    static QString cleanName(const QString& name, bool forcePdf);
    static QString subfolder(const QString& name);
    // Writes to "<prefix><ms><suffix>" in the subfolder, for the first free millisecond from now.
    static QString saveStamped(const QString& folderName, const QString& prefix,
                               const QString& suffix, const QByteArray& bytes,
                               qint64* stampMs = nullptr);
    // Writes to the name, or to "<stem> (n)<ext>" for the first n whose file does not exist.
    static QString saveWithoutOverwrite(const QString& folder, const QString& name,
                                        const QByteArray& bytes);
};
