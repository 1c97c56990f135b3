#include "services/sheet_cell.h"

#include <QRegularExpression>

#include <cmath>

#include "utils/turkish_format.h"

namespace {

// "1,234.56", "-12,345,678": thousands grouped by commas, a point before the decimals.
std::optional<double> englishGrouped(const QString& text)
{
    static const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(,\\d{3})+(\\.\\d+)?$"));
    if (!grouped.match(text).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = QString(text).remove(QLatin1Char(',')).toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

std::optional<double> SheetCell::amount() const
{
    if (!isNumber) {
        if (const std::optional<double> typed = TurkishFormat::parseAmount(text)) {
            return typed;
        }
        // Another program's export grouped the English way, which the Turkish reader refuses.
        return englishGrouped(text.trimmed());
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
        rows.append(texts(row));
    }
    return rows;
}

QStringList texts(const SheetRow& row)
{
    QStringList cells;
    cells.reserve(row.size());
    for (const SheetCell& cell : row) {
        cells.append(cell.text);
    }
    return cells;
}

}  // namespace SheetCells
