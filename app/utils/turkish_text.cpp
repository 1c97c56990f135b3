#include "utils/turkish_text.h"

#include <algorithm>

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
    QString result(text.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(result.data());
    qsizetype length = 0;
    for (QChar c : text) {
        if (const char16_t folded = foldChar(c.unicode())) {
            out[length++] = folded;
        }
    }
    result.truncate(length);
    return result;
}

namespace {

// Writes the folded words of `text` to `out`, one blank between words, and returns how many
// characters it wrote (never more than `text` has); every character kept is ASCII.
template <class Char>
qsizetype writeFoldedWords(QStringView text, Char* out)
{
    qsizetype length = 0;
    bool pendingBlank = false;
    for (QChar c : text) {
        const char16_t u = foldChar(c.unicode());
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
    result.truncate(writeFoldedWords(text, reinterpret_cast<char16_t*>(result.data())));
    return result;
}

void appendFoldedWords(QStringView text, QByteArray& out)
{
    const qsizetype start = out.size();
    // Grown by doubling: a row at a time would otherwise copy the whole buffer each time.
    if (out.capacity() < start + text.size()) {
        out.reserve(std::max(start + text.size(), 2 * out.capacity()));
    }
    out.resize(start + text.size());
    out.truncate(start + writeFoldedWords(text, out.data() + start));
}

bool containsFolded(const QString& haystack, const QString& needle)
{
    return fold(haystack).contains(fold(needle));
}

}  // namespace TurkishText
