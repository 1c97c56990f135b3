#include "screens/settings/activity_log_model.h"

#include <QDateTime>

#include <array>
#include <utility>

ActivityLogModel::ActivityLogModel(QObject* parent) : QAbstractListModel(parent) {}

void ActivityLogModel::setEntries(QList<Activity> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

QString ActivityLogModel::iconFor(const QString& action)
{
    // The first match wins: "Çöpten geri alındı" is a trash entry, not a deletion.
    static const std::array<std::pair<const char*, const char*>, 7> kIcons{{
        {"İçe aktarma", "download"},
        {"Çöp", "delete_outline"},
        {"silindi", "delete_forever"},
        {"sürüm", "layers"},
        {"sınıfland", "auto_fix_high"},
        {"Cari", "account_balance_wallet"},
        {"Kasa", "payments"},
    }};
    for (const auto& [word, icon] : kIcons) {
        if (action.contains(QString::fromUtf8(word), Qt::CaseSensitive)) {
            return QString::fromLatin1(icon);
        }
    }
    return QStringLiteral("history");
}

QString ActivityLogModel::subtitleFor(const Activity& entry)
{
    return entry.detail.isEmpty() ? entry.actor
                                  : entry.actor + QStringLiteral(" · ") + entry.detail;
}

int ActivityLogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant ActivityLogModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size()) {
        return {};
    }
    const Activity& entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return entry.action;
    case IconRole:
        return iconFor(entry.action);
    case SubtitleRole:
        return subtitleFor(entry);
    case TimeRole:
        return QDateTime::fromMSecsSinceEpoch(entry.ts).toLocalTime().toString(
            QStringLiteral("dd.MM.yyyy HH:mm"));
    default:
        return {};
    }
}
