#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Case and letter folding for Turkish text. SQLite's lower/upper/LIKE are ASCII-only and
// QString::toLower turns "İ" into "i" + U+0307, so every comparison goes through here.
namespace TurkishText {

// Lower-cases one character to one character with Turkish rules: "I" → "ı", "İ" → "i".
QString toLower(const QString& text);

// Upper-cases with Turkish rules: "i" → "İ", "ı" → "I".
QString toUpper(const QString& text);

// Folds case and the Turkish letters for comparisons: "İ", "I", "ı", "î" → "i"; "ş" → "s";
// "ğ" → "g"; "ü", "û" → "u"; "ö" → "o"; "ç" → "c"; "â" → "a". Other characters keep their
// plain one-to-one lower case; combining dots above are dropped.
QString fold(const QString& text);

// fold, then every run of characters other than a-z and 0-9 becomes one blank and the ends
// are trimmed: "  Ayşe-Nur  ÖZ!" → "ayse nur oz". Letters of other alphabets and accented
// letters outside the Turkish set (é, ä) become word breaks.
QString foldWords(const QString& text);
// foldWords of `text` appended to `out` as the bytes of its plain ASCII, without a QString
// between: an archive's page texts are folded straight from the rows that hold them.
void appendFoldedWords(QStringView text, QByteArray& out);

// Whether the folded haystack contains the folded needle; an empty needle matches.
bool containsFolded(const QString& haystack, const QString& needle);

}  // namespace TurkishText
