#pragma once

#include <QStringList>

#include "models/sozlesme.h"
#include "widgets/record_order_proxy.h"

// The contracts in the chosen order: by the key date (renewal, else end), nearest first and
// undated last, or by title in plain character order. Equal ones keep the loaded order.
class SozlesmeListProxy : public RecordOrderProxy<Sozlesme> {
    Q_OBJECT
public:
    enum Sort { byKeyDate, byTitle };
    static const QStringList& sortLabels();
    // Where a contract without a key date sorts: after every dated one.
    static constexpr qint64 kUndated = qint64(1) << 62;

    explicit SozlesmeListProxy(RecordTableModel<Sozlesme>* source, QObject* parent = nullptr)
        : RecordOrderProxy(source, int(sortLabels().size()), parent)
    {}

protected:
    int compare(const Sozlesme& a, const Sozlesme& b) const override;
};
