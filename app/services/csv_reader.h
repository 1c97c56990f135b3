#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reads the text of a CSV file into rows of cell texts, as the file holds them: nothing is
// converted, and rows may differ in length. Any text is accepted; malformed quoting is read
// as well as it can be.
class CsvReader {
public:
    // The separator is "," when the first line holds more commas than semicolons, else ";".
    // Quotes open a quoted part only at the start of a cell; "" inside it is one quote.
    static QList<QStringList> read(const QString& text);
};
