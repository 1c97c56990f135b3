/*
 * Maps each search result to the roles its card is drawn from. Title and subtitle come from the
 * result itself, icon and colour from a fixed table indexed by the result's kind.
 */
#include "screens/search/global_result_model.h"

#include <QColor>

#include <iterator>

namespace {

// The icon and the colour of a kind's cards.
struct KindLook {
    const char* icon;
    // Written without an alpha byte; QColor built from a QRgb ignores alpha and is opaque.
    QRgb color;
};

// In the kinds' order.
constexpr KindLook kLooks[] = {
    {"account_balance_wallet", 0x1565C0},  // cari
    {"work", 0x1565C0},                    // proje
    {"request_quote", 0x6A1B9A},           // teklif
    {"checkroom", 0x00838F},               // zimmet
    {"inventory_2", 0xEF6C00},             // stok
    {"receipt_long", 0xAD1457},            // ceksenet
    {"account_balance", 0x2E7D32},         // kasa
    {"local_shipping", 0x455A64},          // filo
};
// Checks the number of entries, not their order, and counts on filo being the last kind.
static_assert(std::size(kLooks) == int(GlobalSearchKind::filo) + 1);

const KindLook& lookOf(GlobalSearchKind kind)
{
    return kLooks[int(kind)];
}

}  // namespace

// The subtitle is also the tooltip, so text elided on the card can be read in full.
GlobalResultModel::GlobalResultModel(QObject* parent)
    : RowListModel(
          {{Qt::DisplayRole, [](const GlobalSearchResult& r) { return r.title; }},
           {SubtitleRole, [](const GlobalSearchResult& r) { return r.subtitle; }},
           {Qt::ToolTipRole, [](const GlobalSearchResult& r) { return r.subtitle; }},
           {IconRole,
            [](const GlobalSearchResult& r) { return QString::fromLatin1(lookOf(r.kind).icon); }},
           {ColorRole, [](const GlobalSearchResult& r) { return QColor(lookOf(r.kind).color); }}},
          parent)
{}
