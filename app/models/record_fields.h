#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "models/map_reader.h"
#include "models/record_map.h"

// What a record field holds; the member's type decides how it is read and written, the kind
// also says what the number means.
enum class FieldKind {
    Text,
    OptionalText,
    Integer,
    OptionalInteger,
    TimeStamp,  // milliseconds since the epoch
    OptionalTimeStamp,
    Real,
    OptionalReal,
    Truth,
    TextList,
    Enumeration,  // by index, with its value count
    OptionalEnumeration,
    Custom,  // read and written by the record's own two functions
};

// One field of a record R: its name (= map key = column), its member and its read rule.
template <class R>
struct RecordField {
    struct EnumAccess {
        int (*get)(const R&);
        void (*set)(R&, int);
    };
    struct OptionalEnumAccess {
        std::optional<int> (*get)(const R&);
        void (*set)(R&, std::optional<int>);
    };
    struct CustomAccess {
        void (*read)(const MapReader&, const char* key, R&);
        QVariant (*write)(const R&);
    };
    using Member =
        std::variant<QString R::*, std::optional<QString> R::*, qint64 R::*, int R::*,
                     std::optional<qint64> R::*, double R::*, std::optional<double> R::*, bool R::*,
                     QStringList R::*, EnumAccess, OptionalEnumAccess, CustomAccess>;

    const char* name;
    QString key;  // the name, made once for the maps the field is written to
    FieldKind kind;
    Member member;
    // A required integer that is missing or of the wrong kind fails the read.
    bool required = false;
    // Read when the key is missing: integers, and truth values as 0 or 1.
    qint64 integerDefault = 0;
    QString textDefault;
    int enumCount = 0;
};

// A record's one declaration of its fields, in field order, with its table. fromMap and toMap
// are read() and write(); the map rules are MapReader's and RecordMap's.
template <class R>
class RecordFields {
public:
    using Field = RecordField<R>;

    RecordFields(QString table, std::initializer_list<Field> fields)
        : m_table(std::move(table)), m_fields(fields)
    {}

    const QString& table() const { return m_table; }
    const QList<Field>& fields() const { return m_fields; }
    QStringList names() const;

    // Sets every field of `record` from the map; keys the record does not know are ignored.
    void read(const MapReader& map, R& record) const;
    // A default-made record with every field read.
    R read(const MapReader& map) const
    {
        R record;
        read(map, record);
        return record;
    }
    // Every field, in order, with the row encodings.
    RecordMap write(const R& record) const;

    static Field id() { return optionalInteger("id", &R::id); }
    static Field text(const char* name, QString R::*member, QString fallback = {})
    {
        Field field = make(name, FieldKind::Text, member);
        field.textDefault = std::move(fallback);
        return field;
    }
    static Field optionalText(const char* name, std::optional<QString> R::*member)
    {
        return make(name, FieldKind::OptionalText, member);
    }
    template <class Int>
    static Field integer(const char* name, Int R::*member, qint64 fallback = 0)
    {
        static_assert(std::is_same_v<Int, qint64> || std::is_same_v<Int, int>);
        Field field = make(name, FieldKind::Integer, member);
        field.integerDefault = fallback;
        return field;
    }
    template <class Int>
    static Field requiredInteger(const char* name, Int R::*member)
    {
        Field field = integer(name, member);
        field.required = true;
        return field;
    }
    static Field optionalInteger(const char* name, std::optional<qint64> R::*member)
    {
        return make(name, FieldKind::OptionalInteger, member);
    }
    static Field timeStamp(const char* name, qint64 R::*member)
    {
        return make(name, FieldKind::TimeStamp, member);
    }
    static Field optionalTimeStamp(const char* name, std::optional<qint64> R::*member)
    {
        return make(name, FieldKind::OptionalTimeStamp, member);
    }
    static Field real(const char* name, double R::*member)
    {
        return make(name, FieldKind::Real, member);
    }
    static Field optionalReal(const char* name, std::optional<double> R::*member)
    {
        return make(name, FieldKind::OptionalReal, member);
    }
    static Field truth(const char* name, bool R::*member, bool fallback = false)
    {
        Field field = make(name, FieldKind::Truth, member);
        field.integerDefault = fallback ? 1 : 0;
        return field;
    }
    static Field textList(const char* name, QStringList R::*member)
    {
        return make(name, FieldKind::TextList, member);
    }
    // An enumeration member stored by index; `count` is the number of its values.
    template <auto Member>
    static Field enumeration(const char* name, int count)
    {
        using E = std::remove_cvref_t<decltype(std::declval<R&>().*Member)>;
        static_assert(std::is_enum_v<E>);
        const typename Field::EnumAccess access{
            [](const R& record) { return static_cast<int>(record.*Member); },
            [](R& record, int index) { record.*Member = static_cast<E>(index); }};
        Field field = make(name, FieldKind::Enumeration, access);
        field.enumCount = count;
        return field;
    }
    // An optional enumeration member stored by index; absent is written as null.
    template <auto Member>
    static Field optionalEnumeration(const char* name, int count)
    {
        using O = std::remove_cvref_t<decltype(std::declval<R&>().*Member)>;
        using E = typename O::value_type;
        static_assert(std::is_enum_v<E>);
        const typename Field::OptionalEnumAccess access{
            [](const R& record) -> std::optional<int> {
                const O& value = record.*Member;
                return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
            },
            [](R& record, std::optional<int> index) {
                record.*Member = index ? O(static_cast<E>(*index)) : std::nullopt;
            }};
        Field field = make(name, FieldKind::OptionalEnumeration, access);
        field.enumCount = count;
        return field;
    }
    // A field with a rule of its own, read and written by the record's two functions.
    static Field custom(const char* name, void (*reader)(const MapReader&, const char*, R&),
                        QVariant (*writer)(const R&))
    {
        return make(name, FieldKind::Custom, typename Field::CustomAccess{reader, writer});
    }

private:
    // Reads of one field, by the member's type.
    static void readField(const MapReader& map, const Field& f, R& r, QString R::*m)
    {
        r.*m = map.text(f.name, f.textDefault);
    }
    static void readField(const MapReader& map, const Field& f, R& r, std::optional<QString> R::*m)
    {
        r.*m = map.optText(f.name);
    }
    template <class Int>
    static void readField(const MapReader& map, const Field& f, R& r, Int R::*m)
    {
        r.*m = static_cast<Int>(f.required ? map.requiredInt(f.name)
                                           : map.integer(f.name, f.integerDefault));
    }
    static void readField(const MapReader& map, const Field& f, R& r, std::optional<qint64> R::*m)
    {
        r.*m = map.optInt(f.name);
    }
    static void readField(const MapReader& map, const Field& f, R& r, double R::*m)
    {
        r.*m = map.real(f.name);
    }
    static void readField(const MapReader& map, const Field& f, R& r, std::optional<double> R::*m)
    {
        r.*m = map.optReal(f.name);
    }
    static void readField(const MapReader& map, const Field& f, R& r, bool R::*m)
    {
        r.*m = map.truth(f.name, f.integerDefault != 0);
    }
    static void readField(const MapReader& map, const Field& f, R& r, QStringList R::*m)
    {
        r.*m = map.textList(f.name);
    }
    static void readField(const MapReader& map, const Field& f, R& r,
                          typename Field::EnumAccess access)
    {
        access.set(r, map.enumIndex(f.name, f.enumCount));
    }
    static void readField(const MapReader& map, const Field& f, R& r,
                          typename Field::OptionalEnumAccess access)
    {
        access.set(r, map.optEnumIndex(f.name, f.enumCount));
    }
    static void readField(const MapReader& map, const Field& f, R& r,
                          typename Field::CustomAccess access)
    {
        access.read(map, f.name, r);
    }

    // The row encoding of one field, by the member's type.
    template <class T>
    static QVariant value(const R& r, T R::*m)
    {
        return QVariant::fromValue(r.*m);
    }
    template <class T>
    static QVariant value(const R& r, std::optional<T> R::*m)
    {
        return RecordMap::optionalValue(r.*m);
    }
    static QVariant value(const R& r, int R::*m) { return qint64(r.*m); }
    static QVariant value(const R& r, bool R::*m) { return RecordMap::truthValue(r.*m); }
    static QVariant value(const R& r, QStringList R::*m) { return RecordMap::listValue(r.*m); }
    static QVariant value(const R& r, typename Field::EnumAccess access)
    {
        return qint64(access.get(r));
    }
    static QVariant value(const R& r, typename Field::OptionalEnumAccess access)
    {
        const std::optional<int> index = access.get(r);
        return index ? QVariant(qint64(*index)) : QVariant();
    }
    static QVariant value(const R& r, typename Field::CustomAccess access)
    {
        return access.write(r);
    }

    template <class M>
    static Field make(const char* name, FieldKind kind, M member)
    {
        return Field{name, QString::fromLatin1(name), kind, member};
    }

    QString m_table;
    QList<Field> m_fields;
};

template <class R>
QStringList RecordFields<R>::names() const
{
    QStringList result;
    result.reserve(m_fields.size());
    for (const Field& field : m_fields) {
        result.append(field.key);
    }
    return result;
}

namespace RecordFieldsDetail {

// Calls f with the variant's member by comparing the index with each alternative in turn,
// which compiles to a jump on the index; std::visit calls through a table of pointers, a
// cost on every field of every row read.
template <class Variant, class F, std::size_t... I>
void visitMember(const Variant& member, F&& f, std::index_sequence<I...>)
{
    const std::size_t index = member.index();
    (void)((index == I && (f(*std::get_if<I>(&member)), true)) || ...);
}

template <class Variant, class F>
void visitMember(const Variant& member, F&& f)
{
    visitMember(member, std::forward<F>(f),
                std::make_index_sequence<std::variant_size_v<Variant>>());
}

}  // namespace RecordFieldsDetail

template <class R>
void RecordFields<R>::read(const MapReader& map, R& record) const
{
    for (const Field& field : m_fields) {
        RecordFieldsDetail::visitMember(
            field.member, [&](auto member) { readField(map, field, record, member); });
    }
}

template <class R>
RecordMap RecordFields<R>::write(const R& record) const
{
    RecordMap map;
    map.reserve(m_fields.size());
    for (const Field& field : m_fields) {
        RecordFieldsDetail::visitMember(
            field.member, [&](auto member) { map.append(field.key, value(record, member)); });
    }
    return map;
}
