#include "screens/search/global_result_model.h"

GlobalResultModel::GlobalResultModel(QObject* parent)
    : RowListModel({{Qt::DisplayRole, [](const GlobalSearchResult& r) { return r.title; }},
                    {SubtitleRole, [](const GlobalSearchResult& r) { return r.subtitle; }},
                    {Qt::ToolTipRole, [](const GlobalSearchResult& r) { return r.subtitle; }},
                    {IconRole, [](const GlobalSearchResult& r) { return iconOf(r.kind); }},
                    {ColorRole, [](const GlobalSearchResult& r) { return colorOf(r.kind); }}},
                   parent)
{}

QString GlobalResultModel::iconOf(GlobalSearchKind kind)
{
    switch (kind) {
    case GlobalSearchKind::cari:
        return QStringLiteral("account_balance_wallet");
    case GlobalSearchKind::proje:
        return QStringLiteral("work");
    case GlobalSearchKind::teklif:
        return QStringLiteral("request_quote");
    case GlobalSearchKind::zimmet:
        return QStringLiteral("checkroom");
    case GlobalSearchKind::stok:
        return QStringLiteral("inventory_2");
    case GlobalSearchKind::ceksenet:
        return QStringLiteral("receipt_long");
    case GlobalSearchKind::kasa:
        return QStringLiteral("account_balance");
    case GlobalSearchKind::filo:
        return QStringLiteral("local_shipping");
    }
    return {};
}

QColor GlobalResultModel::colorOf(GlobalSearchKind kind)
{
    switch (kind) {
    case GlobalSearchKind::cari:
    case GlobalSearchKind::proje:
        return QColor(0x15, 0x65, 0xC0);
    case GlobalSearchKind::teklif:
        return QColor(0x6A, 0x1B, 0x9A);
    case GlobalSearchKind::zimmet:
        return QColor(0x00, 0x83, 0x8F);
    case GlobalSearchKind::stok:
        return QColor(0xEF, 0x6C, 0x00);
    case GlobalSearchKind::ceksenet:
        return QColor(0xAD, 0x14, 0x57);
    case GlobalSearchKind::kasa:
        return QColor(0x2E, 0x7D, 0x32);
    case GlobalSearchKind::filo:
        return QColor(0x45, 0x5A, 0x64);
    }
    return {};
}
