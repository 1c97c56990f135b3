#include "utils/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace OrderedJson {

QByteArray value(const QJsonValue& v)
{
    // A one-element array is the shortest way to let Qt escape any value.
    const QByteArray wrapped = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

QByteArray object(const QList<Field>& fields)
{
    QByteArray out("{");
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out.append(',');
        }
        out.append(value(fields[i].first));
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
