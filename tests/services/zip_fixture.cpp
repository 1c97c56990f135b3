/*
 * Builds ZIP archives through libzip, reads them back into memory, and patches the bytes of
 * finished archives into shapes that libzip would not write by itself. The patching functions need
 * an archive that is already closed on disk, because they search its central directory for the
 * records to change. The void functions stop at the first failed step through ASSERT macros. The
 * two database makers create a file in the given folder and return its bytes, so the folder must
 * exist and be writable.
 */
#include "zip_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <zip.h>

#include "db/database_helper.h"
#include "db/sqlite_database.h"

namespace ZipFixture {

// ASSERT macros need a void function, so problems are recorded with ADD_FAILURE here. An archive
// that does not open gives an empty list and a failed test.
QList<Entry> read(const QString& path)
{
    QList<Entry> entries;
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!zip) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return entries;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(zip, i, 0, &stat);
        // The content gets its full stated length first, so that zip_fread can fill it in place. A
        // read of any other length counts as a failure.
        Entry entry{QString::fromUtf8(stat.name), QByteArray(qsizetype(stat.size), '\0'),
                    stat.mtime, std::nullopt};
        zip_file_t* file = zip_fopen_index(zip, i, 0);
        if (!file || zip_fread(file, entry.content.data(), stat.size) != zip_int64_t(stat.size)) {
            ADD_FAILURE() << "cannot read " << entry.name.toStdString();
        }
        zip_fclose(file);
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(zip, i, 0, &system, &attributes);
        if (system == ZIP_OPSYS_UNIX) {
            // The high 16 bits hold the Unix mode, and the mask drops its file type: 0100644
            // becomes 0644.
            entry.mode = (attributes >> 16) & 07777;
        }
        entries.append(entry);
    }
    zip_discard(zip);
    return entries;
}

void write(const QString& path, const QList<std::pair<QString, QByteArray>>& entries)
{
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(zip, nullptr);
    // libzip reads the buffers at close, so they must outlive it.
    QList<QByteArray> contents;
    for (const auto& [name, content] : entries) {
        contents.append(content);
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QByteArray name = entries[i].first.toUtf8();
        // The content paired with a directory name is ignored.
        if (name.endsWith('/')) {
            ASSERT_GE(zip_dir_add(zip, name.constData(), ZIP_FL_ENC_UTF_8), 0);
            continue;
        }
        // The final 0 keeps libzip from freeing the buffer, which still belongs to `contents`.
        zip_source_t* source =
            zip_source_buffer(zip, contents[i].constData(), zip_uint64_t(contents[i].size()), 0);
        ASSERT_GE(zip_file_add(zip, name.constData(), source, ZIP_FL_ENC_UTF_8), 0)
            << zip_strerror(zip);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

void stateSize(const QString& path, quint32 size, const QByteArray& onlyName)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const QByteArray centralHeader("PK\x01\x02", 4);
    // Little-endian read: the bytes 34 12 give 0x1234. The quint8 cast keeps a byte of 0x80 or
    // more from being sign-extended into the higher bits.
    const auto field = [&](qsizetype at, int width) {
        quint32 value = 0;
        for (int i = 0; i < width; ++i) {
            value |= quint32(quint8(bytes[at + i])) << (8 * i);
        }
        return value;
    };
    // A central directory header states the uncompressed size at 24, the name's length at 28
    // and the name at 46.
    for (qsizetype at = bytes.indexOf(centralHeader); at >= 0;
         at = bytes.indexOf(centralHeader, at + 4)) {
        const QByteArray name = bytes.mid(at + 46, field(at + 28, 2));
        if (!onlyName.isEmpty() && name != onlyName) {
            continue;
        }
        // Lowest byte first: a size of 1000 (0x3E8) is stored as E8 03 00 00. The local header and
        // the data stay as they were, so the two statements of size can disagree.
        for (int i = 0; i < 4; ++i) {
            bytes[at + 24 + i] = char((size >> (8 * i)) & 0xff);
        }
    }
    // readAll left the position at the end; without the seek the patched copy would be appended
    // instead of replacing the original.
    file.seek(0);
    file.write(bytes);
}

void writeItems(const QString& path, const QList<Item>& items)
{
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(zip, nullptr);
    for (const Item& item : items) {
        const QByteArray name = item.name.toUtf8();
        // Both ways of adding yield an index, which the compression and attribute calls below
        // need.
        zip_int64_t index = -1;
        if (name.endsWith('/')) {
            index = zip_dir_add(zip, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* source = zip_source_buffer(zip, item.content.constData(),
                                                     zip_uint64_t(item.content.size()), 0);
            index = zip_file_add(zip, name.constData(), source, ZIP_FL_ENC_UTF_8);
        }
        ASSERT_GE(index, 0) << zip_strerror(zip);
        if (item.stored) {
            ASSERT_EQ(zip_set_file_compression(zip, index, ZIP_CM_STORE, 0), 0);
        }
        // The reverse of the shift in read(). A link's 0120777 goes in whole, but read() returns
        // only 0777 of it.
        if (item.unixMode) {
            ASSERT_EQ(zip_file_set_external_attributes(zip, index, 0, ZIP_OPSYS_UNIX,
                                                       zip_uint32_t(*item.unixMode) << 16),
                      0);
        }
    }
    // The items' buffers are read here, while `items` still holds them.
    ASSERT_EQ(zip_close(zip), 0);
}

void overlap(const QString& path, const QByteArray& name, int copies)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const auto field = [&](qsizetype at, int width) {
        quint32 value = 0;
        for (int i = 0; i < width; ++i) {
            value |= quint32(quint8(bytes[at + i])) << (8 * i);
        }
        return value;
    };
    const auto put = [](QByteArray& into, qsizetype at, quint32 value, int width) {
        for (int i = 0; i < width; ++i) {
            into[at + i] = char((value >> (8 * i)) & 0xff);
        }
    };
    // The end record is the last structure, so the search runs backwards; the same four bytes
    // could also occur inside stored data.
    const qsizetype end = bytes.lastIndexOf(QByteArray("PK\x05\x06", 4));
    ASSERT_GE(end, 0);
    const quint32 directory = field(end + 16, 4);
    const quint32 directorySize = field(end + 12, 4);
    QByteArray record;
    for (qsizetype at = directory; at < qsizetype(directory + directorySize);) {
        // A record is 46 fixed bytes plus name, extra field and comment: an eight-byte name with
        // neither of the others makes 54.
        const qsizetype length = 46 + field(at + 28, 2) + field(at + 30, 2) + field(at + 32, 2);
        if (bytes.mid(at + 46, field(at + 28, 2)) == name) {
            record = bytes.mid(at, length);
        }
        at += length;
    }
    ASSERT_FALSE(record.isEmpty()) << name.toStdString();
    QByteArray added;
    for (int i = 0; i < copies; ++i) {
        // Same length as the original name, so the record keeps its layout.
        QByteArray copy = record;
        const QByteArray tag = QByteArray::number(i).rightJustified(4, '0');
        // The number overwrites the end of the name: "data.bin" becomes "data0000", then
        // "data0001". The name must therefore be at least as long as the tag.
        copy.replace(46 + name.size() - tag.size(), tag.size(), tag);
        added += copy;
    }
    QByteArray tail = bytes.mid(end);
    // Both entry counts and the directory's size grow, while its offset stays, since the copies go
    // in behind the existing records. Three entries and two copies give 5; the counts are two
    // bytes wide, so the sum must stay within 65535.
    put(tail, 8, field(end + 8, 2) + quint32(copies), 2);
    put(tail, 10, field(end + 10, 2) + quint32(copies), 2);
    put(tail, 12, directorySize + quint32(added.size()), 4);
    bytes = bytes.left(end) + added + tail;
    file.resize(0);
    file.seek(0);
    file.write(bytes);
}

QByteArray sqliteFile(const QString& folder, const char* statements)
{
    const QString path = QDir(folder).filePath(QStringLiteral("kaynak.db"));
    // A file left by an earlier call in the same folder would make the statements run on old
    // tables.
    QFile::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    char* error = nullptr;
    if (sqlite3_exec(db, statements, nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << error;
        sqlite3_free(error);
    }
    sqlite3_close(db);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray programDatabase(const QString& folder, const QString& marker)
{
    const QString path = QDir(folder).filePath(QStringLiteral("program.db"));
    QFile::remove(path);
    {
        // The inner block ends the handle's life before the file is read back.
        auto db = SqliteDatabase::open(path);
        DatabaseHelper::onCreate(*db, DatabaseHelper::kSchemaVersion);
        db->setUserVersion(DatabaseHelper::kSchemaVersion);
        // The marker is bound as a parameter, so quotes in it need no escaping.
        db->execute(QStringLiteral("INSERT INTO cash_books (name, createdAt) VALUES (?, 1)"),
                    {marker});
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace ZipFixture
