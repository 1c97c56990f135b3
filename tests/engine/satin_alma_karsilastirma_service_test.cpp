/*
 * Feeds small lists of purchase requests to SatinAlmaKarsilastirmaService::compare and checks the
 * prices it groups by material and supplier. Each CompareCase holds short Req rows, which
 * requestsOf() turns into SatinAlmaTalebi records before the call. The expected groups are
 * compared as whole lists, so their order counts as much as their numbers.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/satin_alma_karsilastirma_service.h"

namespace {

// One request: material, supplier and unit price (each may be none), at `createdAt`.
struct Req {
    std::optional<qint64> material;
    std::optional<qint64> supplier;
    std::optional<double> price;
    qint64 createdAt = 0;
};

struct CompareCase {
    const char* name;
    // In the given order (the list's order: newest first).
    QList<Req> requests;
    QList<MalzemeFiyatlari> expected;
};

QList<SatinAlmaTalebi> requestsOf(const QList<Req>& reqs)
{
    QList<SatinAlmaTalebi> out;
    for (const Req& r : reqs) {
        // Name, quantity and unit are the same in each record, so only the ids can tell materials
        // apart.
        SatinAlmaTalebi t(QStringLiteral("Çimento"), 1, QStringLiteral("torba"));
        t.malzemeId = r.material;
        t.supplierId = r.supplier;
        t.unitPrice = r.price;
        t.createdAt = r.createdAt;
        out.append(t);
    }
    return out;
}

class SatinAlmaKarsilastirmaTest : public testing::TestWithParam<CompareCase> {};

TEST_P(SatinAlmaKarsilastirmaTest, GroupsByMaterialAndSupplier)
{
    EXPECT_EQ(SatinAlmaKarsilastirmaService::compare(requestsOf(GetParam().requests)),
              GetParam().expected);
}

// An expected supplier row reads supplier, latest price, average, number of requests. In
// CheapestLatestFirstEvenWithAHigherAverage supplier 7 averages (90 + 130) / 2 = 110 and supplier
// 8 (95 + 50) / 2 = 72.5, yet 7 leads because its latest price, 90, is below 95.
const CompareCase kCompareCases[] = {
    {"Empty", {}, {}},
    {"TwoPricesAverageAndTheNewerIsLast",
     {{1, 7, 120, 2000}, {1, 7, 100, 1000}},
     {{1, {{7, 120, 110, 2}}}}},
    {"TheNewerWinsWhateverTheGivenOrder",
     {{1, 7, 100, 1000}, {1, 7, 120, 2000}},
     {{1, {{7, 120, 110, 2}}}}},
    {"AnOlderLowerPriceOnlyLowersTheAverage",
     {{1, 7, 100, 3000}, {1, 7, 40, 1000}},
     {{1, {{7, 100, 70, 2}}}}},
    {"EqualTimesTheFirstGivenWins", {{1, 7, 80, 1000}, {1, 7, 60, 1000}}, {{1, {{7, 80, 70, 2}}}}},
    {"CheapestLatestFirstEvenWithAHigherAverage",
     {{1, 8, 95, 3000}, {1, 7, 90, 2500}, {1, 8, 50, 100}, {1, 7, 130, 200}},
     {{1, {{7, 90, 110, 2}, {8, 95, 72.5, 2}}}}},
    {"EqualLatestPricesKeepTheFirstSupplierFirst",
     {{1, 8, 90, 3000}, {1, 7, 90, 2000}},
     {{1, {{8, 90, 90, 1}, {7, 90, 90, 1}}}}},
    {"UnlinkedUnpricedOrWithoutSupplierIgnored",
     {{std::nullopt, 7, 10, 10}, {2, 7, std::nullopt, 10}, {2, std::nullopt, 5, 10}},
     {}},
    {"MaterialsInTheOrderOfTheirFirstRequest",
     {{3, 7, 10, 50}, {1, 7, 20, 40}, {3, 8, 5, 30}},
     {{3, {{8, 5, 5, 1}, {7, 10, 10, 1}}}, {1, {{7, 20, 20, 1}}}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SatinAlmaKarsilastirmaTest, testing::ValuesIn(kCompareCases),
                         [](const testing::TestParamInfo<CompareCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
