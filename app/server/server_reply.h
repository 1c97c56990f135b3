#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <exception>

#include "models/record_map.h"

// One reply of the server: a status with a JSON body, or a file streamed from disk.
class ServerReply {
public:
    static inline const QByteArray kJsonType = QByteArrayLiteral("application/json; charset=utf-8");

    int status = 200;
    QByteArray contentType = kJsonType;
    QByteArray body;
    // Set for a file reply: the checked path whose bytes are the body.
    QString filePath;
    // When the client may try again, for a refusal that only asks it to wait.
    int retryAfterSeconds = 0;

    bool isFile() const { return !filePath.isEmpty(); }

    static ServerReply json(QByteArray jsonText, int status = 200);
    static ServerReply record(const RecordMap& map) { return json(recordJson(map)); }
    template <class R>
    static ServerReply records(const QList<R>& list)
    {
        QList<QByteArray> items;
        items.reserve(list.size());
        for (const R& r : list) {
            items.append(recordJson(r.toMap()));
        }
        return json(jsonArray(items));
    }
    static ServerReply ok();
    static ServerReply id(qint64 id);
    static ServerReply error(int status, const QString& text);

    // The folders of the program folder that a file route serves from. The database, its
    // journal, the backups and everything else of the program folder are served by none.
    enum class Shelf {
        documents,  // "isimsiz" and the "kisi_<id>" folders
        photos,     // receipts and the site, service and person photos
    };
    // A file inside one of the shelf's folders, with the given type; any other path, also one
    // that leads out through a link, counts as a missing file: 404 "Dosya sunucuda bulunamadı".
    static ServerReply programFile(const QString& storedPath, const QByteArray& contentType,
                                   Shelf shelf);
    // A photo, its type taken from the path's end.
    static ServerReply imageFile(const QString& storedPath);
    static QByteArray imageType(const QString& path);

    // The JSON text of a record map with its keys in the map's order: every record that the
    // server sends is written here.
    static QByteArray recordJson(const RecordMap& map);
    static QByteArray jsonArray(const QList<QByteArray>& items);
    // The reply for a failure: HttpError keeps its status and text, a write changing or naming a
    // record that is gone is 404 with its sentence and one refused as invalid input 400, any
    // other failure is 500 with its text.
    static ServerReply fromException(const std::exception_ptr& failure);
};
