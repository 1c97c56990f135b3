#pragma once

#include <QString>

#include "widgets/row_list_model.h"

struct GelirSatiri {
    QString name;
    QString subtitle;
    QString amount;
};

// The rows of the revenue report's two lists: a name, an optional small line under it and the
// amount at the end. DisplayRole is the name.
class GelirSatiriModel : public RowListModel<GelirSatiri> {
public:
    using Row = GelirSatiri;

    explicit GelirSatiriModel(QObject* parent = nullptr)
        : RowListModel({{Qt::DisplayRole, [](const Row& row) { return row.name; }}}, parent)
    {}
};
