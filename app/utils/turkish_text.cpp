#include "utils/turkish_text.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace TurkishText {

QString toLower(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (c == QChar(u'I')) {
            result.append(QChar(u'ı'));
        } else if (c == QChar(u'İ')) {
            result.append(QChar(u'i'));
        } else {
            result.append(c.toLower());
        }
    }
    return result;
}

QString toUpper(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (c == QChar(u'i')) {
            result.append(QChar(u'İ'));
        } else if (c == QChar(u'ı')) {
            result.append(QChar(u'I'));
        } else {
            result.append(c.toUpper());
        }
    }
    return result;
}

namespace {

// Characters below this have their place in the order and their plainness in a table made
// once; Latin-1 and Latin Extended-A and -B hold every Turkish letter.
constexpr char16_t kTableEnd = 0x250;

// The groups of the order, each far enough from the next that it never reaches it.
constexpr quint32 kSigns = 0x10;            // + the character
constexpr quint32 kDigits = 0x20000;        // + the digit
constexpr quint32 kLetters = 0x20100;       // + the place in the alphabet
constexpr quint32 kOtherLetters = 0x30000;  // + the small letter

// The alphabet, with q, w and x where Turkish dictionaries put them.
constexpr char16_t kAlphabet[] = u"abcçdefgğhıijklmnoöpqrsştuüvwxyz";

int placeInAlphabet(char16_t lower)
{
    for (int i = 0; kAlphabet[i]; ++i) {
        if (kAlphabet[i] == lower) {
            return i;
        }
    }
    return -1;
}

// One character's place in the order, level by level, and whether composing text could change
// it or the character before it (then it is not plain).
struct Weight {
    quint32 letter = 0;
    quint16 accent = 0;
    quint8 capital = 0;
    bool plain = false;
};
using WeightTable = std::array<Weight, kTableEnd>;

char16_t turkishLower(char16_t c)
{
    if (c == u'I') {
        return u'ı';
    }
    if (c == u'İ') {
        return u'i';
    }
    return char16_t(QChar::toLower(char32_t(c)));
}

Weight weightBelowTableEnd(char16_t c)
{
    Weight w;
    const QString alone(QChar{c});
    w.plain = QChar::combiningClass(char32_t(c)) == 0 &&
              alone.normalized(QString::NormalizationForm_KC) == alone;
    const char16_t lower = turkishLower(c);
    w.capital = lower != c ? 1 : 0;
    if (c >= u'0' && c <= u'9') {
        w.letter = kDigits + (c - u'0');
        return w;
    }
    // The letter under the accents: "Î" is "î", an "i" with a circumflex; "ǘ" is "ü" with an
    // acute. The Turkish letters are letters of their own, never an accented one.
    char16_t base = lower;
    while (placeInAlphabet(base) < 0 &&
           QChar::decompositionTag(char32_t(base)) == QChar::Canonical) {
        const QString parts = QChar::decomposition(char32_t(base));
        if (parts.size() < 2) {
            break;
        }
        if (w.accent == 0) {
            w.accent = quint16(parts.back().unicode() - 0x2FF);
        }
        base = parts.front().unicode();
    }
    if (const int place = placeInAlphabet(base); place >= 0) {
        w.letter = kLetters + quint32(place);
    } else if (QChar::isLetterOrNumber(char32_t(c))) {
        w.letter = kOtherLetters + lower;
        w.accent = 0;
    } else {
        w.letter = kSigns + c;
        w.accent = 0;
    }
    return w;
}

const WeightTable& weights()
{
    static const WeightTable table = [] {
        WeightTable made;
        for (char16_t c = 0; c < kTableEnd; ++c) {
            made[c] = weightBelowTableEnd(c);
        }
        return made;
    }();
    return table;
}

// Beyond the table: the marks, the scripts whose signs join the one before them, and every
// compatibility or decomposable form are not plain and are composed before they are read.
bool plainBeyondTable(char16_t c)
{
    if (c >= 0x3000 || (c >= 0x0900 && c < 0x2000) || QChar::isSurrogate(char32_t(c))) {
        return false;
    }
    return QChar::decompositionTag(char32_t(c)) == QChar::NoDecomposition &&
           QChar::combiningClass(char32_t(c)) == 0;
}

inline bool isPlain(char16_t c, const WeightTable& table)
{
    return c < kTableEnd ? table[c].plain : plainBeyondTable(c);
}

Weight weightOf(char16_t c, const WeightTable& table)
{
    if (c < kTableEnd) {
        return table[c];
    }
    Weight w;
    w.plain = plainBeyondTable(c);
    if (QChar::isLetterOrNumber(char32_t(c))) {
        const auto lower = char16_t(QChar::toLower(char32_t(c)));
        w.letter = kOtherLetters + lower;
        w.capital = lower != c ? 1 : 0;
    } else {
        w.letter = kSigns + c;
    }
    return w;
}

}  // namespace

QString composed(const QString& text)
{
    const WeightTable& table = weights();
    const char16_t* units = QStringView(text).utf16();
    const qsizetype size = text.size();
    qsizetype at = 0;
    while (at < size && isPlain(units[at], table)) {
        ++at;
    }
    if (at == size) {
        return text;
    }
    QString result;
    result.reserve(size);
    qsizetype done = 0;
    while (at < size) {
        // The plain character before a run may take the run's marks: composed with it.
        const qsizetype start = at > done ? at - 1 : at;
        qsizetype end = at + 1;
        while (end < size && !isPlain(units[end], table)) {
            ++end;
        }
        result.append(QStringView(units + done, start - done));
        result.append(QStringView(units + start, end - start)
                          .toString()
                          .normalized(QString::NormalizationForm_KC));
        done = end;
        at = end;
        while (at < size && isPlain(units[at], table)) {
            ++at;
        }
    }
    result.append(QStringView(units + done, size - done));
    return result;
}

namespace {

// One character folded: the Turkish letters to their plain Latin ones, the rest to lower case;
// 0 for the combining dot above left over from a decomposed "İ", which is dropped.
inline char16_t foldChar(char16_t u)
{
    if (u < 0x80) {
        return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
    }
    switch (u) {
    case u'İ':
    case u'ı':
    case u'î':
    case u'Î':
        return u'i';
    case u'Ş':
    case u'ş':
        return u's';
    case u'Ğ':
    case u'ğ':
        return u'g';
    case u'Ü':
    case u'ü':
    case u'Û':
    case u'û':
        return u'u';
    case u'Ö':
    case u'ö':
        return u'o';
    case u'Ç':
    case u'ç':
        return u'c';
    case u'Â':
    case u'â':
        return u'a';
    case 0x0307:
        return 0;
    default:
        return QChar(u).toLower().unicode();
    }
}

}  // namespace

QString fold(const QString& text)
{
    const QString source = composed(text);
    QString result(source.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(result.data());
    qsizetype length = 0;
    for (QChar c : source) {
        if (const char16_t folded = foldChar(c.unicode())) {
            out[length++] = folded;
        }
    }
    result.truncate(length);
    return result;
}

namespace {

// Writes the folded words of `text` to `out`, one blank between words, and returns how many
// characters it wrote (never more than `text` has); every character kept is ASCII. With a
// `plainness` table it gives up at the first character that composing could change and
// returns -1: the caller composes the text and writes again without the table.
template <class Char>
qsizetype writeFoldedWords(QStringView text, Char* out, const WeightTable* plainness)
{
    qsizetype length = 0;
    bool pendingBlank = false;
    for (QChar c : text) {
        const char16_t raw = c.unicode();
        if (plainness && raw >= 0x80 && !isPlain(raw, *plainness)) {
            return -1;
        }
        const char16_t u = foldChar(raw);
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')) {
            if (pendingBlank && length > 0) {
                out[length++] = Char(' ');
            }
            pendingBlank = false;
            out[length++] = Char(u);
        } else if (u != 0) {
            pendingBlank = true;
        }
    }
    return length;
}

}  // namespace

QString foldWords(const QString& text)
{
    // One pass, written straight into a buffer: archives fold megabytes of page text at once.
    QString result(text.size(), Qt::Uninitialized);
    qsizetype length =
        writeFoldedWords(text, reinterpret_cast<char16_t*>(result.data()), &weights());
    if (length < 0) {
        const QString source = composed(text);
        result.resize(source.size());
        length = writeFoldedWords(source, reinterpret_cast<char16_t*>(result.data()), nullptr);
    }
    result.truncate(length);
    return result;
}

void appendFoldedWords(QStringView text, QByteArray& out)
{
    const qsizetype start = out.size();
    const auto append = [&out, start](QStringView source, const WeightTable* plainness) {
        // Grown by doubling: a row at a time would otherwise copy the whole buffer each time.
        if (out.capacity() < start + source.size()) {
            out.reserve(std::max(start + source.size(), 2 * out.capacity()));
        }
        out.resize(start + source.size());
        const qsizetype length = writeFoldedWords(source, out.data() + start, plainness);
        out.truncate(start + std::max<qsizetype>(length, 0));
        return length;
    };
    if (append(text, &weights()) < 0) {
        append(composed(text.toString()), nullptr);
    }
}

bool containsFolded(const QString& haystack, const QString& needle)
{
    return fold(haystack).contains(fold(needle));
}

namespace {

// Returned when a character that composing could change decides the order.
constexpr int kComposeFirst = 2;

inline bool isPlainCode(char32_t c, const WeightTable& table)
{
    return c <= 0xFFFF && isPlain(char16_t(c), table);
}

// Reads UTF-16 units one at a time.
struct Utf16Reader {
    const char16_t* at;
    const char16_t* end;

    bool atEnd() const { return at == end; }
    char32_t take() { return *at++; }
    // Whether the character the next take() gives is plain; true at the end.
    bool nextPlain(const WeightTable& table) const { return at == end || isPlain(*at, table); }
};

// Reads UTF-8 as SQLite hands it over, one character at a time; a broken sequence reads as
// U+FFFD, which is not plain.
struct Utf8Reader {
    const unsigned char* at;
    const unsigned char* end;

    bool atEnd() const { return at == end; }
    char32_t take()
    {
        const unsigned char lead = *at;
        if (lead < 0x80) {
            ++at;
            return lead;
        }
        int more = 0;
        char32_t code = 0;
        if ((lead & 0xE0) == 0xC0) {
            more = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            more = 3;
            code = lead & 0x07;
        }
        bool whole = more > 0 && end - at > more;
        for (int k = 1; whole && k <= more; ++k) {
            whole = (at[k] & 0xC0) == 0x80;
            code = (code << 6) | (at[k] & 0x3F);
        }
        if (!whole) {
            ++at;
            return 0xFFFD;
        }
        at += more + 1;
        return code;
    }
    bool nextPlain(const WeightTable& table) const
    {
        if (at == end || *at < 0x80) {
            return true;
        }
        Utf8Reader ahead = *this;
        return isPlainCode(ahead.take(), table);
    }
};

// The order of what two readers hold from where they stand. Letters decide first; when they
// are all alike, the first accent that differs, then the first capital, then the first code.
// A character that composing could change, where two texts differ or right after, gives
// kComposeFirst unless the texts are composed already.
template <class Reader>
int compareFrom(Reader a, Reader b, bool composedAlready)
{
    const WeightTable& table = weights();
    int accents = 0;
    int capitals = 0;
    int codes = 0;
    while (!a.atEnd() && !b.atEnd()) {
        const char32_t x = a.take();
        const char32_t y = b.take();
        if (x == y) {
            continue;
        }
        // A mark right after either may still turn the letter before it into another.
        if (!composedAlready && (!isPlainCode(x, table) || !isPlainCode(y, table) ||
                                 !a.nextPlain(table) || !b.nextPlain(table))) {
            return kComposeFirst;
        }
        const Weight wx = weightOf(char16_t(x), table);
        const Weight wy = weightOf(char16_t(y), table);
        if (wx.letter != wy.letter) {
            return wx.letter < wy.letter ? -1 : 1;
        }
        if (accents == 0 && wx.accent != wy.accent) {
            accents = wx.accent < wy.accent ? -1 : 1;
        }
        if (capitals == 0 && wx.capital != wy.capital) {
            capitals = wx.capital < wy.capital ? -1 : 1;
        }
        if (codes == 0) {
            codes = x < y ? -1 : 1;
        }
    }
    if (!a.atEnd() || !b.atEnd()) {
        if (!composedAlready && (!a.nextPlain(table) || !b.nextPlain(table))) {
            return kComposeFirst;
        }
        return a.atEnd() ? -1 : 1;
    }
    if (accents != 0) {
        return accents;
    }
    return capitals != 0 ? capitals : codes;
}

// How many leading elements two arrays share, eight bytes at a time where they can.
template <class Unit>
qsizetype sharedPrefix(const Unit* x, const Unit* y, qsizetype common)
{
    constexpr qsizetype kStep = sizeof(quint64) / sizeof(Unit);
    qsizetype same = 0;
    for (; same + kStep <= common; same += kStep) {
        quint64 left = 0;
        quint64 right = 0;
        std::memcpy(&left, x + same, sizeof left);
        std::memcpy(&right, y + same, sizeof right);
        if (left != right) {
            break;
        }
    }
    while (same < common && x[same] == y[same]) {
        ++same;
    }
    return same;
}

int compareUtf16(QStringView a, QStringView b, bool composedAlready)
{
    // Equal units tie on every level: the order starts where the texts first differ.
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    const qsizetype same = sharedPrefix(x, y, std::min(a.size(), b.size()));
    return compareFrom(Utf16Reader{x + same, x + a.size()}, Utf16Reader{y + same, y + b.size()},
                       composedAlready);
}

}  // namespace

int compare(QStringView a, QStringView b)
{
    const int order = compareUtf16(a, b, false);
    if (order != kComposeFirst) {
        return order;
    }
    return compareUtf16(composed(a.toString()), composed(b.toString()), true);
}

namespace {

// Whether any character of `text` could change when it is composed.
bool needsComposing(QStringView text, const WeightTable& table)
{
    return std::any_of(text.begin(), text.end(),
                       [&table](QChar c) { return !isPlain(c.unicode(), table); });
}

// Writes a letter's place in as few bytes as keep their order and never make one a prefix of
// another: one byte for a digit or a letter of the alphabet, two for a sign of the table, four
// for the rest. Every byte is 2 or more.
char* writeLetter(quint32 letter, char* out)
{
    const auto fourBytes = [&out](char lead, quint32 value) {
        *out++ = lead;
        *out++ = char(2 + ((value >> 12) & 63));
        *out++ = char(2 + ((value >> 6) & 63));
        *out++ = char(2 + (value & 63));
    };
    if (letter >= kOtherLetters) {
        fourBytes(51, letter - kOtherLetters);
    } else if (letter >= kLetters) {
        *out++ = char(18 + (letter - kLetters));
    } else if (letter >= kDigits) {
        *out++ = char(8 + (letter - kDigits));
    } else if (const quint32 sign = letter - kSigns; sign < kTableEnd) {
        *out++ = char(2 + (sign >> 7));
        *out++ = char(2 + (sign & 127));
    } else {
        fourBytes(7, sign);
    }
    return out;
}

void appendKeyOfComposed(QStringView source, QByteArray& key)
{
    // Level by level, each closed by 1 and made of bytes of 2 and more, so that a text whose
    // letters run out first sorts first: the letters, the accents, the capitals (a byte each),
    // then the units themselves (two bytes each, the last level).
    const WeightTable& table = weights();
    const qsizetype size = source.size();
    const qsizetype start = key.size();
    key.resize(start + 8 * size + 4);
    char* out = key.data() + start;
    for (const QChar c : source) {
        out = writeLetter(weightOf(c.unicode(), table).letter, out);
    }
    *out++ = 1;
    char* accents = out;
    char* capitals = accents + size + 1;
    char* codes = capitals + size + 1;
    for (const QChar c : source) {
        const Weight w = weightOf(c.unicode(), table);
        *accents++ = char(2 + std::min<quint16>(w.accent, 250));
        *capitals++ = char(2 + w.capital);
        *codes++ = char(c.unicode() >> 8);
        *codes++ = char(c.unicode() & 0xFF);
    }
    *accents = 1;
    *capitals = 1;
    key.truncate(codes - key.constData());
}

}  // namespace

void appendSortKey(QStringView text, QByteArray& key)
{
    if (needsComposing(text, weights())) {
        appendKeyOfComposed(composed(text.toString()), key);
    } else {
        appendKeyOfComposed(text, key);
    }
}

QByteArray sortKey(QStringView text)
{
    QByteArray key;
    appendSortKey(text, key);
    return key;
}

int compareUtf8(const char* a, qsizetype aSize, const char* b, qsizetype bSize)
{
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    qsizetype same = sharedPrefix(x, y, std::min(aSize, bSize));
    // Back to the first byte of the character where they differ.
    const unsigned char* longer = aSize > same ? x : y;
    while (same > 0 && same < std::max(aSize, bSize) && (longer[same] & 0xC0) == 0x80) {
        --same;
    }
    const int order =
        compareFrom(Utf8Reader{x + same, x + aSize}, Utf8Reader{y + same, y + bSize}, false);
    if (order != kComposeFirst) {
        return order;
    }
    return compare(QString::fromUtf8(a, aSize), QString::fromUtf8(b, bSize));
}

}  // namespace TurkishText
