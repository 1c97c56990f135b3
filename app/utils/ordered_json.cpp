/*
 * Builds compact JSON text from the inside out. Scalars are encoded first by string(), real(),
 * value() or fromVariant(), which picks the encoder by the variant's type; object() and array()
 * then join those finished pieces with commas. The joiners copy the pieces as they stand, so a
 * caller has to encode each value before handing it over. No state is kept between calls.
 */
#include "utils/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <cmath>

namespace OrderedJson {

namespace {

void appendEscape(QByteArray& out, char16_t unit)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out.append("\\u");
    for (int shift = 12; shift >= 0; shift -= 4) {
        out.append(kHex[(unit >> shift) & 0xF]);
    }
}

}  // namespace

QByteArray value(const QJsonValue& v)
{
    // A one-element array is the shortest way to let Qt escape any value.
    const QByteArray wrapped = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    // The compact text of the array is the value between "[" and "]", so dropping one byte at each
    // end leaves the value alone.
    return wrapped.mid(1, wrapped.size() - 2);
}

QByteArray string(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    out.append('"');
    // Start of the run not yet written; everything before it is already in `out`.
    qsizetype plainFrom = 0;
    // Runs of characters that need no escape go out as UTF-8 in one piece.
    const auto flush = [&](qsizetype to) {
        if (to > plainFrom) {
            out.append(text.sliced(plainFrom, to - plainFrom).toUtf8());
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        const char* escape = nullptr;
        switch (unit) {
        case u'"':
            escape = "\\\"";
            break;
        case u'\\':
            escape = "\\\\";
            break;
        case u'\b':
            escape = "\\b";
            break;
        case u'\f':
            escape = "\\f";
            break;
        case u'\n':
            escape = "\\n";
            break;
        case u'\r':
            escape = "\\r";
            break;
        case u'\t':
            escape = "\\t";
            break;
        default:
            break;
        }
        // Both halves of a pair stay in the same run, since toUtf8 can only encode the character
        // when it sees them together. The bounds test comes first, so a high half at the very end
        // counts as unpaired.
        const bool pairedHigh = QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
                                QChar::isLowSurrogate(text[i + 1].unicode());
        if (pairedHigh) {
            ++i;
            continue;
        }
        if (!escape && unit >= 0x20 && !QChar::isSurrogate(unit)) {
            continue;
        }
        // The run before this character has to go out ahead of its escape, and the next run starts
        // after it. For a"b the output grows as a, then \", then b.
        flush(i);
        plainFrom = i + 1;
        if (escape) {
            out.append(escape);
        } else {
            // Control characters, and a surrogate without its partner, which UTF-8 cannot hold.
            appendEscape(out, unit);
        }
    }
    flush(text.size());
    out.append('"');
    return out;
}

QByteArray real(double number)
{
    if (!std::isfinite(number)) {
        return QByteArrayLiteral("null");
    }
    QByteArray out = QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
    // A whole number such as 2.0 prints as "2" and gets ".0"; a text with an exponent already
    // reads as a real and is left alone.
    if (!out.contains('.') && !out.contains('e')) {
        out.append(".0");
    }
    return out;
}

QByteArray fromVariant(const QVariant& v)
{
    // A variant can name a type and still hold no value; without this test such an int would go
    // out as 0.
    if (!v.isValid() || v.isNull()) {
        return QByteArrayLiteral("null");
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QByteArray::number(v.toLongLong());
    // Kept apart from the signed types because a value above the qint64 maximum would turn
    // negative through toLongLong.
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return QByteArray::number(v.toULongLong());
    case QMetaType::Double:
    // A float is widened first, so 0.1f goes out with the digits of its double,
    // 0.10000000149011612.
    case QMetaType::Float:
        return real(v.toDouble());
    case QMetaType::Bool:
        return v.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    case QMetaType::QString:
        return string(v.toString());
    default:
        // Maps nested in a variant end up here, so their keys come out sorted, not in a given
        // order.
        return value(QJsonValue::fromVariant(v));
    }
}

QByteArray object(const QList<Field>& fields)
{
    QByteArray out("{");
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out.append(',');
        }
        // Only the key is escaped here. Repeated keys are all written, and an empty list gives
        // "{}".
        out.append(string(fields[i].first));
        out.append(':');
        out.append(fields[i].second);
    }
    out.append('}');
    return out;
}

QByteArray array(const QList<QByteArray>& items)
{
    QByteArray out("[");
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0) {
            out.append(',');
        }
        out.append(items[i]);
    }
    out.append(']');
    return out;
}

}  // namespace OrderedJson
