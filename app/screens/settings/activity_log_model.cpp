/*
 * Turns log entries into list rows by giving the base model one function for each role. Icon and
 * subtitle are not fields of the entry but are derived from its texts by iconFor() and
 * subtitleFor().
 */
#include "screens/settings/activity_log_model.h"

#include <array>
#include <utility>

#include "utils/turkish_format.h"

ActivityLogModel::ActivityLogModel(QObject* parent)
    : RowListModel(
          {{Qt::DisplayRole, [](const Activity& e) { return e.action; }},
           {IconRole, [](const Activity& e) { return iconFor(e.action); }},
           {SubtitleRole, [](const Activity& e) { return subtitleFor(e); }},
           {TimeRole, [](const Activity& e) { return TurkishFormat::formatDateTimeMs(e.ts); }}},
          parent)
{}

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
    // The order of the table is part of the rule: an action holding both "silindi" and "Cari" gets
    // delete_forever, because "silindi" stands earlier.
    for (const auto& [word, icon] : kIcons) {
        // The words hold Turkish letters and must be read as UTF-8; the icon names are plain
        // ASCII, so Latin-1 is enough for them.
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
