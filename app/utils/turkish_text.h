#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

// Case, letter folding and alphabetical order for Turkish text. SQLite's lower/upper/LIKE are
// ASCII-only, QString::toLower turns "İ" into "i" + U+0307, and QString's own order puts "Ç",
// "Ş" and "İ" after "Z", so every comparison, key, heading and list order goes through here.
namespace TurkishText {

// Lower-cases one character to one character with Turkish rules: "I" → "ı", "İ" → "i".
QString toLower(const QString& text);

// Upper-cases with Turkish rules: "i" → "İ", "ı" → "I".
QString toUpper(const QString& text);

// The text as a reader sees it, in compatibility-composed form (NFKC): "S" + U+0327 (as PDF
// text often spells it) is "Ş", the ligature U+FB01 is "fi". Text that needs no change, nearly
// all of it, is given back as it is without a normalisation pass.
QString composed(const QString& text);

// Composes, then folds case and the Turkish letters for comparisons: "İ", "I", "ı", "î" → "i";
// "ş" → "s"; "ğ" → "g"; "ü", "û" → "u"; "ö" → "o"; "ç" → "c"; "â" → "a". Other characters keep
// their plain one-to-one lower case; combining dots above are dropped.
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

// The Turkish alphabetical order, as a Turkish reader looks a name up: blanks and signs first,
// then digits, then the letters a b c ç d e f g ğ h ı i j k l m n o ö p (q) r s ş t u ü v (w x)
// y z. Accents (â, î) and then case (small letters first) only break a tie, and texts equal
// on all of these go by their characters, so only equal texts compare equal. Composes first.
// Below 0 when `a` comes first, above when `b` does.
int compare(QStringView a, QStringView b);
// The same order of two UTF-8 texts, for the database's collation.
int compareUtf8(const char* a, qsizetype aSize, const char* b, qsizetype bSize);
inline bool lessThan(QStringView a, QStringView b)
{
    return compare(a, b) < 0;
}

// The name under which every database connection knows `compareUtf8`:
// "ORDER BY fullName COLLATE TURKCE".
inline constexpr char kCollation[] = "TURKCE";

// Bytes whose plain byte order (memcmp) is the order of `compare`: for sorting many texts,
// each read once instead of at every comparison.
QByteArray sortKey(QStringView text);
// The same written at the end of `key`.
void appendSortKey(QStringView text, QByteArray& key);

// The first eight bytes of `key` from `from` as one number of the same order, zeros after
// its end: most keys differ there, and two numbers compare faster than two buffers.
inline quint64 keyHead(const char* key, qsizetype size, qsizetype from)
{
    quint64 head = 0;
    for (qsizetype i = from; i < from + 8; ++i) {
        head = (head << 8) | (i < size ? quint8(key[i]) : 0);
    }
    return head;
}

// Sorts records by a text of theirs in the Turkish order, equal ones keeping their order. Each
// text's sortKey is made once, all in one buffer, and each record moved once, however large it
// is.
template <class List, class Text>
void sortBy(List& items, Text text)
{
    struct Entry {
        quint64 head[2];
        qsizetype start;
        qsizetype size;
        qsizetype place;
    };
    QByteArray keys;
    keys.reserve(items.size() * 64);
    std::vector<Entry> entries;
    entries.reserve(size_t(items.size()));
    for (qsizetype place = 0; place < items.size(); ++place) {
        const qsizetype start = keys.size();
        appendSortKey(std::invoke(text, std::as_const(items).at(place)), keys);
        entries.push_back({{}, start, keys.size() - start, place});
    }
    const char* base = keys.constData();
    for (Entry& entry : entries) {
        entry.head[0] = keyHead(base + entry.start, entry.size, 0);
        entry.head[1] = keyHead(base + entry.start, entry.size, 8);
    }
    std::stable_sort(entries.begin(), entries.end(), [base](const Entry& a, const Entry& b) {
        if (a.head[0] != b.head[0]) {
            return a.head[0] < b.head[0];
        }
        if (a.head[1] != b.head[1]) {
            return a.head[1] < b.head[1];
        }
        // A key's last level may hold zero bytes: past the heads the whole keys decide.
        return std::string_view(base + a.start, size_t(a.size)) <
               std::string_view(base + b.start, size_t(b.size));
    });
    List sorted;
    sorted.reserve(items.size());
    for (const Entry& entry : entries) {
        sorted.append(std::move(items[entry.place]));
    }
    items = std::move(sorted);
}

}  // namespace TurkishText
