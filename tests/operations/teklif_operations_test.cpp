/*
 * Runs quotes and their lines through TeklifOperations: storing, rewriting, converting to a
 * project, deleting, and the refusals on a client. SetUp stores a customer, storedQuote and
 * storedLine build rows on it, and the tests check the returned values as well as the tables
 * behind them. valueOf unwraps a result that has to succeed, failureOf takes the message of one
 * that has to fail. Rows a client test needs are stored before becomeClient, since these writes
 * are refused after it.
 */
#include <QDate>

#include <gtest/gtest.h>

#include <functional>

#include "data/task_result.h"
#include "models/user_role.h"
#include "operations/client_records.h"
#include "operations/teklif_operations.h"
#include "operations/operations_fixture.h"

namespace {

class TeklifOperationsTest : public OperationsFixture {
protected:
    void SetUp() override
    {
        // person() below is a helper of the base fixture, so the base is set up before it is used.
        OperationsFixture::SetUp();
        customer = person(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("musteri"));
    }
    Teklif storedQuote(double amount = 1500)
    {
        return valueOf(TeklifOperations::save(
            Teklif(customer, amount, QDate(2026, 3, 5).startOfDay().toMSecsSinceEpoch())));
    }
    // Unit, 2.5 and 100 are the same for each line, so the tests tell lines apart by text, sira
    // and id. sira is counted up from 0 within one quote.
    TeklifKalemi storedLine(qint64 teklifId, qint64 sira, const QString& text)
    {
        return valueOf(TeklifOperations::saveKalem(
            TeklifKalemi(teklifId, sira, text, QStringLiteral("m²"), 2.5, 100)));
    }

    qint64 customer = 0;
};

TEST_F(TeklifOperationsTest, ANewQuoteIsStoredOnceAndLaterRewrittenUnderItsId)
{
    Teklif quote = storedQuote();
    // Two empty optionals compare equal, so without this check the id comparison below could pass
    // with no id at all.
    ASSERT_TRUE(quote.id.has_value());
    quote.amount = 2750.25;
    quote.status = TeklifDurumu::kabulEdildi;
    const Teklif rewritten = valueOf(TeklifOperations::save(quote));

    EXPECT_EQ(rewritten.id, quote.id);
    const QList<Teklif> all = valueOf(TeklifOperations::teklifler());
    // One row after two saves shows that a save with an id rewrites its row instead of adding
    // another.
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().amount, 2750.25);
    EXPECT_EQ(all.first().status, TeklifDurumu::kabulEdildi);
}

TEST_F(TeklifOperationsTest, AConversionMakesTheProjectWithTheLinesAsItsUnitPriceItems)
{
    const Teklif quote = storedQuote();
    storedLine(*quote.id, 0, QStringLiteral("Sıva"));
    storedLine(*quote.id, 1, QStringLiteral("Boya"));

    const Project project =
        valueOf(TeklifOperations::convertToProject(quote, QStringLiteral("Ayşe Yılmaz Projesi")));

    ASSERT_TRUE(project.id.has_value());
    EXPECT_EQ(project.name, QStringLiteral("Ayşe Yılmaz Projesi"));
    EXPECT_EQ(project.customerId, customer);
    QStringList items;
    // The descriptions are compared as an ordered list, so swapped lines fail the test just as a
    // lost one does.
    for (const PozKalemi& item : db().projects().getPozKalemleriByProject(*project.id)) {
        items.append(item.description);
    }
    EXPECT_EQ(items, (QStringList{QStringLiteral("Sıva"), QStringLiteral("Boya")}));
    // The local quote was copied before the conversion, so its link to the project is looked up in
    // a fresh read.
    EXPECT_EQ(valueOf(TeklifOperations::teklifler()).first().projectId, project.id);
}

TEST_F(TeklifOperationsTest, DeletingAQuoteTakesItsLinesAndALineGoesAlone)
{
    // Two quotes share three lines. Deleting the second quote may take only Giden, deleting the
    // single line only Silinen, which leaves one quote with Kalan.
    const Teklif kept = storedQuote(100);
    const TeklifKalemi line = storedLine(*kept.id, 0, QStringLiteral("Kalan"));
    storedLine(*kept.id, 1, QStringLiteral("Silinen"));
    const Teklif gone = storedQuote(200);
    storedLine(*gone.id, 0, QStringLiteral("Giden"));

    valueOf(TeklifOperations::deleteTeklif(*gone.id));
    const QList<TeklifKalemi> before = valueOf(TeklifOperations::kalemler(*kept.id));
    valueOf(TeklifOperations::deleteKalem(*before.last().id));

    EXPECT_EQ(count(QStringLiteral("teklifler")), 1);
    const QList<TeklifKalemi> left = valueOf(TeklifOperations::kalemler(*kept.id));
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first().id, line.id);
    // This counts the whole table, so it also catches a line left behind by the deleted quote,
    // which kalemler of the kept one would not show.
    EXPECT_EQ(count(QStringLiteral("teklif_kalemleri")), 1);
}

TEST_F(TeklifOperationsTest, ALineOfAQuoteDeletedMeanwhileIsRefusedAndNotStored)
{
    const Teklif quote = storedQuote();
    valueOf(TeklifOperations::deleteTeklif(*quote.id));

    EXPECT_EQ(failureOf(TeklifOperations::saveKalem(
                  TeklifKalemi(*quote.id, 0, QStringLiteral("Sıva"), QStringLiteral("m²"), 1, 1))),
              QStringLiteral("Teklif bulunamadı; silinmiş olabilir."));
    EXPECT_EQ(count(QStringLiteral("teklif_kalemleri")), 0);
}

// On a client the quotes shown are the office's: none of their ids reaches this machine's file.
TEST_F(TeklifOperationsTest, AClientReadsTheOfficesQuotesAndEveryWriteIsRefused)
{
    const Teklif quote = storedQuote(1234.5);
    const TeklifKalemi line = storedLine(*quote.id, 0, QStringLiteral("Sıva"));
    becomeClient(UserRole::patron);

    const QList<Teklif> read = valueOf(TeklifOperations::teklifler());
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.first().amount, 1234.5);

    // Each write waits in a std::function until the loop below runs it, and name is printed on a
    // mismatch to tell which one it was. The lambdas capture locals by reference, which holds
    // because they run before the test returns.
    struct Write {
        const char* name;
        std::function<QString()> run;
    };
    const QList<Write> writes = {
        {"new quote", [&] { return failureOf(TeklifOperations::save(Teklif(customer, 9, 0))); }},
        {"edited quote",
         [&] {
             // The edit goes to a copy, because the conversion case passes the same quote as it
             // was stored.
             Teklif edited = quote;
             edited.amount = 1;
             return failureOf(TeklifOperations::save(edited));
         }},
        {"deletion", [&] { return failureOf(TeklifOperations::deleteTeklif(*quote.id)); }},
        {"conversion",
         [&] { return failureOf(TeklifOperations::convertToProject(quote, QStringLiteral("P"))); }},
        {"new line",
         [&] {
             return failureOf(TeklifOperations::saveKalem(
                 TeklifKalemi(*quote.id, 1, QStringLiteral("Boya"), {}, 1, 1)));
         }},
        {"line deletion", [&] { return failureOf(TeklifOperations::deleteKalem(*line.id)); }},
    };
    for (const Write& write : writes) {
        EXPECT_EQ(write.run(), ClientRecords::kRefusal) << write.name;
    }
    // The message alone does not prove that nothing was written. The counts rule out added or
    // deleted rows and a new project, and the amount still being 1234.5 rather than 1 rules out
    // the edit.
    EXPECT_EQ(count(QStringLiteral("teklifler")), 1);
    EXPECT_EQ(count(QStringLiteral("teklif_kalemleri")), 1);
    EXPECT_EQ(count(QStringLiteral("projects")), 0);
    EXPECT_EQ(db().trade().getTeklifler().first().amount, 1234.5);
}

}  // namespace
