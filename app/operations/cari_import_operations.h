#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>

#include <QCoroTask>

#include "models/employee.h"
#include "services/cari_import_service.h"

// The current-account import from another program's files: reading a workbook, CSV file or
// e-invoice, reading a table's rows once the columns are chosen, and storing the reviewed
// rows. Everything lands in this machine's database, so a client of the office refuses the
// store: it would file movements under the office's person ids.
class CariImportOperations {
public:
    static inline const QString kArea = QStringLiteral("cari.iceAktar");
    static inline const QString kUnsupported = QStringLiteral("Bu dosya formatı desteklenmiyor.");
    static inline const QString kNoData = QStringLiteral("Dosyada okunabilir bir veri bulunamadı.");

    // What a chosen file held.
    struct FileContent {
        // A workbook's first sheet or a CSV file's rows; row 0 is the header.
        SheetTable table;
        // An e-invoice's one row, ready for review.
        QList<ParsedCariRow> rows;
        bool invoice = false;
        // The sentence that refuses the file (an unknown kind, no data, no invoice); the
        // content is empty then.
        QString refusal;
    };
    // Reads the file off the UI thread; its kind is its ending, in any case (".xlsx",
    // ".csv", ".xml"). CSV and XML are decoded as UTF-8. Throws the reader's failure for a
    // file that cannot be read.
    static QCoro::Task<FileContent> readFile(QString path, QList<Employee> persons);

    // The rows of the table under the chosen columns, matched against `persons`, off the UI
    // thread.
    static QCoro::Task<QList<ParsedCariRow>> parseTable(SheetTable table, CariColumnGuess guess,
                                                        QList<Employee> persons);

    // Persons made by earlier presses of "İçe Aktar" on the same review, by name key.
    using CreatedPersons = QHash<QString, qint64>;
    struct StoreOutcome {
        int stored = 0;
        int createdPersons = 0;
        int forExisting = 0;
        int skipped = 0;
        // The rows whose movement is stored now, by their place in the list given.
        QList<int> storedRows;
        // Every person made for the review so far, earlier presses included.
        CreatedPersons created;
        // What stopped the store at a row; null when every row was done.
        std::exception_ptr failure;
    };
    // The name key of a row that makes a person: trimmed and folded the Turkish way, so
    // "AHMET YILMAZ" and "Ahmet Yılmaz", "YAPI LTD" and "Yapı Ltd" are one person.
    static QString personKey(const QString& name);
    // Stores the rows in order in one transaction: a row to skip is counted; a row for a new
    // person makes that person once per name key (reusing `created`); each other row gets
    // one movement. A row that fails stops the store there and is left out, while the rows
    // before it stay stored. One log line per movement, after the commit.
    static QCoro::Task<StoreOutcome> store(QList<ParsedCariRow> rows, CreatedPersons created);
};
