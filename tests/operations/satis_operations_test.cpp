/*
 * Checks a sale from the counter to the books: a completed sale has its total worked out from its
 * lines and reaches the cash book, deleting it takes every row back out, and a refused one leaves
 * no row at all. The fixture stores a book, a customer and a material for each test, and saleRows
 * adds up the tables a sale may touch, so that one zero covers them all.
 */
#include <gtest/gtest.h>

#include "data/task_result.h"
#include "models/cash_book.h"
#include "operations/operations_fixture.h"
#include "operations/satis_operations.h"
#include "services/satis_service.h"

namespace {

class SatisOperationsTest : public OperationsFixture {
protected:
    void SetUp() override
    {
        OperationsFixture::SetUp();
        book = db().cash().insertCashBook(CashBook(QStringLiteral("Dükkan")));
        customer = person(QStringLiteral("Veli Demir"), QStringLiteral("musteri"));
        malzeme = *db().stock().insertStokMalzeme(StokMalzeme(QStringLiteral("Kablo"))).id;
    }
    // Gives a sale the rules accept: cash carries the book and no customer, any other payment the
    // customer and no book.
    Satis sale(SatisOdemeTuru odeme)
    {
        Satis made;
        made.odemeTuru = odeme;
        if (odeme == SatisOdemeTuru::nakit) {
            made.cashBookId = book;
        } else {
            made.customerId = customer;
        }
        return made;
    }
    // Counts cannot be negative, so a sum of 0 proves each of the five tables empty.
    int saleRows()
    {
        return count(QStringLiteral("satislar")) + count(QStringLiteral("satis_kalemleri")) +
               count(QStringLiteral("cash_entries")) + count(QStringLiteral("cari_hareketleri")) +
               count(QStringLiteral("stok_hareketleri"));
    }

    qint64 book = 0;
    qint64 customer = 0;
    qint64 malzeme = 0;
};

TEST_F(SatisOperationsTest, ASaleTakesItsTotalFromItsLinesAndTheHistoryNamesItsBook)
{
    // No total is given: 2 × 12.5 + 1 × 5 = 30 has to come from the lines.
    const Satis stored = valueOf(SatisOperations::complete(
        sale(SatisOdemeTuru::nakit), {SatisKalemi(malzeme, 2, 12.5), SatisKalemi(malzeme, 1, 5)}));

    EXPECT_EQ(stored.totalAmount, 30);
    EXPECT_EQ(db().cash().cashBookBalances().value(book), 30);
    const SatisOperations::History history = valueOf(SatisOperations::history());
    ASSERT_EQ(history.sales.size(), 1);
    EXPECT_EQ(history.bookNames.value(book), QStringLiteral("Dükkan"));
    // The cash sale carries no customer, yet the history still has the name.
    EXPECT_EQ(history.personNames.value(customer), QStringLiteral("Veli Demir"));

    // Must also undo the cash entry and any stock movement, or saleRows stays above 0.
    valueOf(SatisOperations::deleteSale(*stored.id));
    EXPECT_EQ(saleRows(), 0);
}

TEST_F(SatisOperationsTest, ASaleTheRulesRefuseStoresNothingAndSaysWhy)
{
    struct Case {
        const char* name;
        Satis sale;
        QList<SatisKalemi> lines;
        QString message;
    };
    // Starts from a valid sale and clears one field, so only the missing book can be the reason
    // for the refusal.
    Satis withoutBook = sale(SatisOdemeTuru::nakit);
    withoutBook.cashBookId.reset();
    Satis withoutCustomer = sale(SatisOdemeTuru::veresiye);
    withoutCustomer.customerId.reset();
    const QList<Case> cases = {
        {"empty cart", sale(SatisOdemeTuru::nakit), {}, SatisService::kEmptyCart},
        {"no quantity",
         sale(SatisOdemeTuru::nakit),
         {SatisKalemi(malzeme, 0, 1)},
         SatisService::kQuantityNotPositive},
        {"negative price",
         sale(SatisOdemeTuru::nakit),
         {SatisKalemi(malzeme, 1, -1)},
         SatisService::kNegativePrice},
        {"cash without a book",
         withoutBook,
         {SatisKalemi(malzeme, 1, 1)},
         SatisService::kNoCashBook},
        {"on account without a customer",
         withoutCustomer,
         {SatisKalemi(malzeme, 1, 1)},
         SatisService::kNoCustomer},
    };
    for (const Case& c : cases) {
        // The case name is printed on a mismatch, as all five cases share this line.
        EXPECT_EQ(failureOf(SatisOperations::complete(c.sale, c.lines)), c.message) << c.name;
    }
    // One check after the loop is enough, since a row left by any of the cases would still be
    // there.
    EXPECT_EQ(saleRows(), 0);
}

}  // namespace
