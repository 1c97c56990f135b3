#pragma once

#include <QHash>
#include <QList>

#include "engine/teknisyen_dagilim_service.h"
#include "models/employee.h"
#include "widgets/row_list_model.h"

struct TeknisyenDagilimRow {
    enum class Kind { unassignedHead, unassignedTile, workerHead, workerTile };
    Kind kind;
    ServisTalebi talep;
    Employee worker;
    int count = 0;
    bool last = false;
};

// "Bugün Kim Nerede" as one list: the amber box of today's unassigned requests first, then each
// worker's card (its head, then its requests). DisplayRole is a row's first line.
class TeknisyenDagilimModel : public RowListModel<TeknisyenDagilimRow> {
public:
    using Kind = TeknisyenDagilimRow::Kind;
    enum Role {
        KindRole = Qt::UserRole + 1,
        // A tile's second line; a worker head's "Boşta" or "n iş".
        SubtitleRole,
        // The request's id on a tile.
        RequestIdRole,
        UrgentRole,
        // A worker head's badge colour (ARGB) and letter.
        ColorRole,
        InitialRole,
        // True on the last tile of a box or card.
        LastInGroupRole,
    };

    explicit TeknisyenDagilimModel(QObject* parent = nullptr);

    void setDistribution(const QList<Employee>& technicians, const QHash<qint64, QString>& names,
                         const TeknisyenDagilimOzet& ozet);
    // Whether there is nothing at all to show: no worker and nobody unassigned today.
    bool isBlank() const { return rows().isEmpty(); }

    // A tile's second line: the customer, the planned time or "Saat belirtilmedi", " · ACİL".
    static QString tileSubtitle(const ServisTalebi& talep, const QHash<qint64, QString>& names);

private:
    QHash<qint64, QString> m_names;
};
