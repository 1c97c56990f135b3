#include "utils/turkish_text.h"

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

QString fold(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'I':
        case u'İ':
        case u'ı':
        case u'î':
        case u'Î':
            result.append(QChar(u'i'));
            break;
        case u'Ş':
        case u'ş':
            result.append(QChar(u's'));
            break;
        case u'Ğ':
        case u'ğ':
            result.append(QChar(u'g'));
            break;
        case u'Ü':
        case u'ü':
        case u'Û':
        case u'û':
            result.append(QChar(u'u'));
            break;
        case u'Ö':
        case u'ö':
            result.append(QChar(u'o'));
            break;
        case u'Ç':
        case u'ç':
            result.append(QChar(u'c'));
            break;
        case u'Â':
        case u'â':
            result.append(QChar(u'a'));
            break;
        case 0x0307:  // combining dot above, left over from a decomposed "İ"
            break;
        default:
            result.append(c.toLower());
        }
    }
    return result;
}

QString foldWords(const QString& text)
{
    const QString folded = fold(text);
    QString result;
    result.reserve(folded.size());
    bool pendingBlank = false;
    for (QChar c : folded) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')) {
            if (pendingBlank && !result.isEmpty()) {
                result.append(QLatin1Char(' '));
            }
            pendingBlank = false;
            result.append(c);
        } else {
            pendingBlank = true;
        }
    }
    return result;
}

bool containsFolded(const QString& haystack, const QString& needle)
{
    return fold(haystack).contains(fold(needle));
}

}  // namespace TurkishText
