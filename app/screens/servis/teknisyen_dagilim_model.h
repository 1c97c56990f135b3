#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>

#include "engine/teknisyen_dagilim_service.h"
#include "models/employee.h"

// "Bugün Kim Nerede" as one list: the amber box of today's unassigned requests first, then each
// worker's card (its head, then its requests). DisplayRole is a row's first line.
class TeknisyenDagilimModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum class Kind { unassignedHead, unassignedTile, workerHead, workerTile };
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
    bool isBlank() const { return m_rows.isEmpty(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // A tile's second line: the customer, the planned time or "Saat belirtilmedi", " · ACİL".
    static QString tileSubtitle(const ServisTalebi& talep, const QHash<qint64, QString>& names);

private:
    struct Row {
        Kind kind;
        ServisTalebi talep;
        Employee worker;
        int count = 0;
        bool last = false;
    };
    QList<Row> m_rows;
    QHash<qint64, QString> m_names;
};
