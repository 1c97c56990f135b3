#include "screens/servis/teknisyen_dagilim_model.h"

#include <QDateTime>

#include "screens/persons/person_avatar.h"
#include "utils/turkish_format.h"

TeknisyenDagilimModel::TeknisyenDagilimModel(QObject* parent) : QAbstractListModel(parent) {}

void TeknisyenDagilimModel::setDistribution(const QList<Employee>& technicians,
                                            const QHash<qint64, QString>& names,
                                            const TeknisyenDagilimOzet& ozet)
{
    beginResetModel();
    m_rows.clear();
    m_names = names;
    const auto addTiles = [this](Kind kind, const QList<ServisTalebi>& talepler) {
        for (const ServisTalebi& talep : talepler) {
            m_rows.append({kind, talep, Employee(), 0, false});
        }
        if (!talepler.isEmpty()) {
            m_rows.last().last = true;
        }
    };
    if (!ozet.atanmamisBugun.isEmpty()) {
        m_rows.append({Kind::unassignedHead, ServisTalebi(), Employee(), 0, false});
        addTiles(Kind::unassignedTile, ozet.atanmamisBugun);
    }
    // Requests given to someone who is no worker take part in the sums but show nowhere.
    for (const Employee& worker : technicians) {
        const QList<ServisTalebi> isler = ozet.teknisyenIsleri.value(worker.id.value_or(0));
        m_rows.append({Kind::workerHead, ServisTalebi(), worker, int(isler.size()), false});
        addTiles(Kind::workerTile, isler);
    }
    endResetModel();
}

int TeknisyenDagilimModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QString TeknisyenDagilimModel::tileSubtitle(const ServisTalebi& talep,
                                            const QHash<qint64, QString>& names)
{
    QString line = names.value(talep.customerId, QStringLiteral("Müşteri")) + QStringLiteral(" · ");
    line += talep.planlanmaTs
                ? TurkishFormat::formatTime(QDateTime::fromMSecsSinceEpoch(*talep.planlanmaTs))
                : QStringLiteral("Saat belirtilmedi");
    if (talep.oncelik == ServisOnceligi::acil) {
        line += QStringLiteral(" · ACİL");
    }
    return line;
}

QVariant TeknisyenDagilimModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const Row& row = m_rows.at(index.row());
    const bool tile = row.kind == Kind::unassignedTile || row.kind == Kind::workerTile;
    switch (role) {
    case Qt::DisplayRole:
        if (row.kind == Kind::unassignedHead) {
            return QStringLiteral("Bugüne planlı ama henüz teknisyen atanmadı:");
        }
        if (row.kind == Kind::workerHead) {
            return row.worker.fullName;
        }
        return row.talep.cihazAciklama.isEmpty() ? row.talep.servisNo() : row.talep.cihazAciklama;
    case SubtitleRole:
        if (row.kind == Kind::workerHead) {
            return row.count == 0 ? QStringLiteral("Boşta")
                                  : QString::number(row.count) + QStringLiteral(" iş");
        }
        return tile ? tileSubtitle(row.talep, m_names) : QVariant();
    case KindRole:
        return static_cast<int>(row.kind);
    case RequestIdRole:
        return tile ? QVariant::fromValue(row.talep.id.value_or(0)) : QVariant();
    case UrgentRole:
        return tile && row.talep.oncelik == ServisOnceligi::acil;
    case ColorRole:
        return QVariant::fromValue(row.worker.color);
    case InitialRole:
        return PersonAvatar::initials(row.worker.fullName);
    case LastInGroupRole:
        return row.last;
    default:
        return {};
    }
}
