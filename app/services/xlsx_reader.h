#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "services/sheet_cell.h"

// Reads the first sheet of an XLSX workbook into rows of cells: the first worksheet in the
// workbook's order, found through the package's relationships ("xl/worksheets/sheet1.xml" when
// the workbook names none). Elements are known by their namespace and local name, whatever
// prefix a writer gives them. Nothing is converted: numbers, date serials and booleans stay the
// texts the file stores, and a cell stored as a number says so. Position i of a row holds the
// cell of column i (a cell without a reference follows the one before it); rows follow each
// other as the sheet lists them, whatever row numbers it states.
class XlsxReader {
public:
    // Excel's own limit (column XFD); a reference beyond it is refused, not allocated.
    static constexpr int kMaxColumns = 16384;
    // No part of a real office workbook unpacks to more than this.
    static constexpr qint64 kMaxPartBytes = 128LL * 1024 * 1024;
    // Cells of the whole table, the empty ones that fill rows up included: a small sheet of
    // far-right cells must not fill the memory.
    static constexpr qint64 kMaxCells = 5'000'000;

    // An empty table when the workbook has no sheet. Throws FormatError with a Turkish message
    // for a password-protected workbook (naming the file when its name is given), bytes that
    // are no ZIP archive, a part that is not UTF-8 or not well-formed XML, a part with a DTD or
    // beyond the size cap, a cell beyond kMaxColumns and a table beyond kMaxCells.
    static SheetTable readFirstSheetCells(const QByteArray& workbook,
                                          const QString& fileName = QString());
    // The same table as texts alone.
    static QList<QStringList> readFirstSheet(const QByteArray& workbook,
                                             const QString& fileName = QString());

    // A text with the escapes a workbook writes for characters XML cannot hold ("_x000D_"),
    // decoded; "_x005F_" is an underscore, so "_x005F_x0041_" stays "_x0041_".
    static QString decodeEscapes(const QString& text);

    // The zero-based column of a reference such as "B12"; -1 when it starts with no capital
    // letter. Counting stops at kMaxColumns, so a longer run of letters gives kMaxColumns.
    static int columnIndex(QStringView reference);
};
