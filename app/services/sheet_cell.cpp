#include "services/sheet_cell.h"

#include <cmath>

#include "services/cari_import_service.h"
#include "utils/turkish_format.h"

std::optional<double> SheetCell::amount() const
{
    if (!isNumber) {
        if (const std::optional<double> typed = TurkishFormat::parseAmount(text)) {
            return typed;
        }
        // Another program's export grouped the English way ("1,234.56"), which the Turkish
        // reader refuses: read as the current-account import reads it.
        const QString trimmed = text.trimmed();
        if (CariImportService::hasEnglishGrouping(trimmed)) {
            return CariImportService::readNumber(trimmed);
        }
        return std::nullopt;
    }
    // The file's own number form: never grouped, a point before the decimals, maybe an
    // exponent. Read as Turkish, 850.125 would be a thousands group.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

namespace SheetCells {

SheetTable fromTexts(const QList<QStringList>& rows)
{
    SheetTable table;
    table.reserve(rows.size());
    for (const QStringList& row : rows) {
        SheetRow cells;
        cells.reserve(row.size());
        for (const QString& text : row) {
            cells.append(SheetCell{text, false});
        }
        table.append(std::move(cells));
    }
    return table;
}

QList<QStringList> texts(const SheetTable& table)
{
    QList<QStringList> rows;
    rows.reserve(table.size());
    for (const SheetRow& row : table) {
        QStringList cells;
        cells.reserve(row.size());
        for (const SheetCell& cell : row) {
            cells.append(cell.text);
        }
        rows.append(std::move(cells));
    }
    return rows;
}

}  // namespace SheetCells
