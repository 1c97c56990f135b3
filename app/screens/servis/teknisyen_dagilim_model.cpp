/*
 * Flattens the day's distribution of requests into one list in which heads and tiles are rows of
 * the same type, told apart by their kind. `setDistribution` builds the rows in display order, and
 * the role functions given to the base class work out each value from a row when it is asked for.
 * Customer names are kept beside the rows, because a tile's subtitle needs them at that moment.
 */
#include "screens/servis/teknisyen_dagilim_model.h"

#include <QDateTime>

#include "utils/turkish_format.h"
#include "widgets/person_avatar.h"

namespace {

using Row = TeknisyenDagilimRow;
using Kind = Row::Kind;

bool isTile(const Row& row)
{
    return row.kind == Kind::unassignedTile || row.kind == Kind::workerTile;
}

QVariant firstLine(const Row& row)
{
    if (row.kind == Kind::unassignedHead) {
        return QStringLiteral("Bugüne planlı ama henüz teknisyen atanmadı:");
    }
    if (row.kind == Kind::workerHead) {
        return row.worker.fullName;
    }
    // A request without a device description shows its service number instead.
    return row.talep.cihazAciklama.isEmpty() ? row.talep.servisNo() : row.talep.cihazAciklama;
}

}  // namespace

TeknisyenDagilimModel::TeknisyenDagilimModel(QObject* parent)
    : RowListModel(
          {{Qt::DisplayRole, firstLine},
           {SubtitleRole,
            [this](const Row& row) -> QVariant {
                if (row.kind == Kind::workerHead) {
                    return row.count == 0 ? QStringLiteral("Boşta")
                                          : QString::number(row.count) + QStringLiteral(" iş");
                }
                // The unassigned head has no subtitle and returns an invalid value. Tiles read
                // `m_names` at the time of the call, which is why the lambda captures `this`.
                return isTile(row) ? tileSubtitle(row.talep, m_names) : QVariant();
            }},
           {KindRole, [](const Row& row) { return static_cast<int>(row.kind); }},
           {RequestIdRole,
            [](const Row& row) {
                // A request without an id gives 0, whereas a head gives an invalid value.
                return isTile(row) ? QVariant::fromValue(row.talep.id.value_or(0)) : QVariant();
            }},
           {UrgentRole,
            [](const Row& row) {
                return isTile(row) && row.talep.oncelik == ServisOnceligi::acil;
            }},
           {ColorRole, [](const Row& row) { return QVariant::fromValue(row.worker.color); }},
           {InitialRole,
            [](const Row& row) { return PersonAvatar::initials(row.worker.fullName); }},
           {LastInGroupRole, [](const Row& row) { return row.last; }}},
          parent)
{}

void TeknisyenDagilimModel::setDistribution(const QList<Employee>& technicians,
                                            const QHash<qint64, QString>& names,
                                            const TeknisyenDagilimOzet& ozet)
{
    // Two unassigned requests and one worker without work make four rows: the box's head, its two
    // tiles and the worker's head.
    QList<Row> rows;
    const auto addTiles = [&rows](Kind kind, const QList<ServisTalebi>& talepler) {
        for (const ServisTalebi& talep : talepler) {
            rows.append({kind, talep, Employee(), 0, false});
        }
        // With no requests the last row would be the worker's own head, which must not be marked
        // as a closing tile.
        if (!talepler.isEmpty()) {
            rows.last().last = true;
        }
    };
    if (!ozet.atanmamisBugun.isEmpty()) {
        rows.append({Kind::unassignedHead, ServisTalebi(), Employee(), 0, false});
        addTiles(Kind::unassignedTile, ozet.atanmamisBugun);
    }
    // Requests given to someone who is no worker take part in the sums but show nowhere.
    for (const Employee& worker : technicians) {
        // A worker missing from the hash gets an empty list, and so a head with count 0 and no
        // tiles.
        const QList<ServisTalebi> isler = ozet.teknisyenIsleri.value(worker.id.value_or(0));
        rows.append({Kind::workerHead, ServisTalebi(), worker, int(isler.size()), false});
        addTiles(Kind::workerTile, isler);
    }
    // Stored before the rows, so a subtitle asked for as soon as they are in place finds the
    // matching names.
    m_names = names;
    setRows(std::move(rows));
}

QString TeknisyenDagilimModel::tileSubtitle(const ServisTalebi& talep,
                                            const QHash<qint64, QString>& names)
{
    // An unknown customer, no planned time and an urgent priority together give "Müşteri · Saat
    // belirtilmedi · ACİL".
    QString line = names.value(talep.customerId, QStringLiteral("Müşteri")) + QStringLiteral(" · ");
    line += talep.planlanmaTs
                ? TurkishFormat::formatTime(QDateTime::fromMSecsSinceEpoch(*talep.planlanmaTs))
                : QStringLiteral("Saat belirtilmedi");
    if (talep.oncelik == ServisOnceligi::acil) {
        line += QStringLiteral(" · ACİL");
    }
    return line;
}
