#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "services/sheet_cell.h"

// Reads the worksheet part "xl/worksheets/sheet1.xml" of an XLSX workbook, whichever tab it
// belongs to, into rows of cells. Nothing is converted: numbers, date serials and booleans
// stay the texts the file stores, and a cell stored as a number says so. Position i of a row
// holds the cell of column i; rows follow each other as the sheet lists them, whatever row
// numbers it states.
class XlsxReader {
public:
    // Excel's own limit (column XFD); a reference beyond it is refused, not allocated.
    static constexpr int kMaxColumns = 16384;
    // No part of a real office workbook unpacks to more than this.
    static constexpr qint64 kMaxPartBytes = 128LL * 1024 * 1024;
    // Cells of the whole table, the empty ones that fill rows up included: a small sheet of
    // far-right cells must not fill the memory.
    static constexpr qint64 kMaxCells = 5'000'000;

    // An empty table when the workbook has no such part. Throws FormatError with a Turkish
    // message for bytes that are no ZIP archive, a part that is not UTF-8 or not well-formed
    // XML, a part with a DTD or beyond the size cap, a cell reference beyond kMaxColumns and a
    // table beyond kMaxCells.
    static SheetTable readFirstSheetCells(const QByteArray& workbook);
    // The same table as texts alone.
    static QList<QStringList> readFirstSheet(const QByteArray& workbook);

    // The zero-based column of a reference such as "B12"; -1 when it starts with no capital
    // letter. Counting stops at kMaxColumns, so a longer run of letters gives kMaxColumns.
    static int columnIndex(QStringView reference);
};
