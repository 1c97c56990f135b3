/*
 * Checks how a list of requests becomes cards: filtered by status, urgent ones first, and with a
 * timer on unfinished work. The current time is passed to build(), so the results do not depend on
 * the real clock.
 */
#include <gtest/gtest.h>

#include "engine/servis_talepleri_list.h"

namespace {

constexpr qint64 kNow = 1'760'000'000'000;

ServisTalebi request(qint64 id, ServisOnceligi oncelik, ServisDurumu durum)
{
    ServisTalebi talep;
    talep.id = id;
    talep.oncelik = oncelik;
    talep.durum = durum;
    // Each request is as many minutes old as its id, so rising ids mean newest first.
    talep.olusturmaTs = kNow - id * 60'000;
    return talep;
}

QList<qint64> ids(const QList<ServisTalebi>& requests, std::optional<ServisDurumu> filter)
{
    QList<qint64> out;
    for (const auto& card : ServisTalepleriList::build(requests, filter, kNow)) {
        // card.index points into the full list passed to build(), not into the filtered result;
        // with a filter set, a position in the shortened list would pick the wrong request.
        out.append(*requests[card.index].id);
    }
    return out;
}

TEST(ServisTalepleriList, UrgentComeFirstAndEachGroupKeepsTheLoadedOrder)
{
    // Loaded newest first.
    const QList<ServisTalebi> requests = {
        request(1, ServisOnceligi::normal, ServisDurumu::beklemede),
        request(2, ServisOnceligi::acil, ServisDurumu::atandi),
        request(3, ServisOnceligi::normal, ServisDurumu::tamamlandi),
        request(4, ServisOnceligi::acil, ServisDurumu::beklemede),
        request(5, ServisOnceligi::normal, ServisDurumu::beklemede),
    };
    EXPECT_EQ(ids(requests, std::nullopt), (QList<qint64>{2, 4, 1, 3, 5}));
    EXPECT_EQ(ids(requests, ServisDurumu::beklemede), (QList<qint64>{4, 1, 5}));
    EXPECT_TRUE(ids(requests, ServisDurumu::iptal).isEmpty());
}

TEST(ServisTalepleriList, ACompletedCardCarriesNoTimer)
{
    const QList<ServisTalebi> requests = {
        request(1, ServisOnceligi::acil, ServisDurumu::tamamlandi),
        request(2, ServisOnceligi::acil, ServisDurumu::devamEdiyor),
    };
    // Both are acil, so they keep their order. Request 2 was created two minutes before kNow,
    // hence "2dk".
    const auto cards = ServisTalepleriList::build(requests, std::nullopt, kNow);
    ASSERT_EQ(cards.size(), 2);
    EXPECT_FALSE(cards[0].sla.has_value());
    ASSERT_TRUE(cards[1].sla.has_value());
    EXPECT_EQ(cards[1].sla->label(), QStringLiteral("2dk"));
}

}  // namespace
