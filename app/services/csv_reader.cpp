/*
 * Splits CSV text into rows in one pass over its characters, switching between a quoted and an
 * unquoted state. Line ends are unified and the separator is chosen beforehand, so the loop has to
 * know just one of each.
 */
#include "services/csv_reader.h"

namespace {

constexpr QChar kQuote = u'"';
constexpr QChar kLineFeed = u'\n';

QString unifyLineEnds(QString text)
{
    // Pairs go first; otherwise "\r\n" would become two line feeds and add a row after each line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', kLineFeed);
    return text;
}

QChar separatorOf(const QString& text)
{
    // Without a line feed indexOf gives -1, and left then returns the whole text.
    const QStringView firstLine = QStringView(text).left(text.indexOf(kLineFeed));
    return firstLine.count(u',') > firstLine.count(u';') ? u',' : u';';
}

}  // namespace

QList<QStringList> CsvReader::read(const QString& input)
{
    // A byte order mark left in place would join the first cell and keep its opening quote from
    // being seen as one.
    QString text = input.startsWith(QChar(0xFEFF)) ? input.mid(1) : input;
    if (text.trimmed().isEmpty()) {
        return {};
    }
    text = unifyLineEnds(std::move(text));
    const QChar separator = separatorOf(text);

    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool atCellStart = true;
    bool inQuotes = false;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar ch = text.at(i);
        if (inQuotes) {
            if (ch != kQuote) {
                cell.append(ch);
            } else if (i + 1 < length && text.at(i + 1) == kQuote) {
                cell.append(kQuote);
                ++i;
            } else {
                // Whatever follows the closing quote still belongs to this cell.
                inQuotes = false;
            }
            continue;
        }
        if (ch == separator) {
            row.append(std::exchange(cell, QString()));
            atCellStart = true;
        } else if (ch == kLineFeed) {
            row.append(std::exchange(cell, QString()));
            rows.append(std::exchange(row, QStringList()));
            atCellStart = true;
        } else if (ch == kQuote && atCellStart) {
            inQuotes = true;
            atCellStart = false;
        } else {
            cell.append(ch);
            atCellStart = false;
        }
    }
    // A line end at the very end adds no row; an unclosed quote keeps what it read.
    if (!atCellStart || !row.isEmpty() || inQuotes) {
        row.append(cell);
        rows.append(row);
    }
    return rows;
}
