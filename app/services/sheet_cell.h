#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One cell of an imported table, with the type the file stores for it.
struct SheetCell {
    QString text;
    // A workbook cell stored as a number: its text is written in the C locale ("850.125",
    // "1E3"), whatever the locale of the spreadsheet that made it.
    bool isNumber = false;

    // The amount the cell holds: a number cell read in the C locale, a text cell through the
    // program's one amount reader (TurkishFormat::parseAmount: "1.250" is 1250, "1.250,50"
    // is 1250.5), or grouped the English way ("1,234.56") when it is so written. Absent when
    // it holds none. Every import reads its amounts here.
    std::optional<double> amount() const;

    bool operator==(const SheetCell& other) const = default;
};

using SheetRow = QList<SheetCell>;
using SheetTable = QList<SheetRow>;

namespace SheetCells {

// Every cell a text, as a CSV file gives them.
SheetTable fromTexts(const QList<QStringList>& rows);
// The texts alone.
QList<QStringList> texts(const SheetTable& table);
QStringList texts(const SheetRow& row);

}  // namespace SheetCells
