#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// One column of a report template: which value it shows, its heading and whether it prints.
// Unlike the stored records it uses JSON's own types (`visible` is a JSON boolean).
class TemplateColumn {
public:
    QString key;
    QString label;
    bool visible = true;

    // `key` and `label` must be texts; `visible` reads as true when missing or null.
    // Throws FormatError on anything else.
    static TemplateColumn fromMap(const QJsonObject& map);
    QJsonObject toMap() const;
    // {"key","label","visible"} in that order.
    QByteArray encoded() const;

    bool operator==(const TemplateColumn& other) const = default;
};
