/*
 * Takes materials from the database to printed barcode labels and reads the result back. A
 * material is inserted through the fixture, gets its code from ensureBarkod, is drawn into a PDF
 * by buildLabelSheet and is then checked as extracted text or as bars decoded by zbarimg. Tests
 * that print an internal code call ensureBarkod first, because that code is built from the id the
 * insert hands out. The scan test needs the command line tools pdftoppm and zbarimg.
 */
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "services/barcode_label_service.h"
#include "services/code128.h"
#include "support/change_recorder.h"
#include "support/report_test_environment.h"
#include "utils/app_error.h"

namespace {

class BarcodeLabelServiceTest : public ReportTestEnvironment {
protected:
    DatabaseHelper& db() { return DatabaseHelper::instance(); }

    // Returns the material that the insert gives back, so that callers can dereference its id. The
    // defaults stand for a material with neither code nor price.
    StokMalzeme stored(const QString& name, const QString& barkod = {}, double price = 0)
    {
        StokMalzeme material(name);
        material.barkod = barkod;
        material.salePrice = price;
        return db().stock().insertStokMalzeme(material);
    }

    // The codes zbarimg reads on page `page` drawn at 150 dots per inch.
    QStringList scanned(const PdfProbe& sheet, int page)
    {
        // The prefix has no extension: with -singlefile pdftoppm adds ".png" but no page number,
        // so zbarimg can be given a fixed name. A second call writes over the same picture.
        const QString prefix = QDir(homeDir()).filePath(QStringLiteral("page"));
        PdfProbe::runTool(
            QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-f"),
             QString::number(page), QStringLiteral("-l"), QString::number(page),
             QStringLiteral("-png"), QStringLiteral("-singlefile"), sheet.path(), prefix});
        const QString out =
            PdfProbe::runTool(QStringLiteral("zbarimg"),
                              {QStringLiteral("--quiet"), prefix + QStringLiteral(".png")});
        return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

TEST(BarcodeLabelService, InternalCodePadsToSixDigitsAndNeverCuts)
{
    // Six digits are a minimum width: 42 gets four zeros and 123456 none, while 1234567 keeps all
    // seven digits. Cutting it would let two ids share a code.
    const QList<std::pair<qint64, QString>> cases{{42, QStringLiteral("ORV000042")},
                                                  {7, QStringLiteral("ORV000007")},
                                                  {123456, QStringLiteral("ORV123456")},
                                                  {1234567, QStringLiteral("ORV1234567")}};
    for (const auto& [id, code] : cases) {
        EXPECT_EQ(BarcodeLabelService::generateInternalCode(id), code) << id;
    }
}

TEST(Code128, RefusesWhatItCannotEncode)
{
    // Besides the empty text there is a letter outside Latin-1 (Ş) and one inside it (ç), so a
    // check for single-byte characters alone would not pass.
    for (const QString& text : {QString(), QStringLiteral("ŞEKER"), QStringLiteral("çay")}) {
        EXPECT_THROW(Code128{text}, AppError) << text.toStdString();
    }
    const Code128 code(QStringLiteral("ORV000007"));
    EXPECT_GT(code.bars().size(), 10);
    EXPECT_GT(code.modules(), code.bars().last().x);
}

TEST_F(BarcodeLabelServiceTest, FirstLabelStoresTheInternalCodeOnce)
{
    struct Case {
        const char* name;
        QString barkod;
        bool internal;
    };
    for (const Case& c :
         {Case{"none", QString(), true}, Case{"blanks", QStringLiteral("   "), true},
          Case{"own code", QStringLiteral("8690000000011"), false}}) {
        const StokMalzeme material = stored(QStringLiteral("Çimento"), c.barkod);
        // Created after the insert, so that it records what ensureBarkod writes: one table for a
        // generated code, none for a material that brings its own. A barkod made of blanks counts
        // as missing.
        ChangeRecorder writes;
        const StokMalzeme ensured = BarcodeLabelService::ensureBarkod(material);
        const QString expected =
            c.internal ? BarcodeLabelService::generateInternalCode(*material.id) : c.barkod;
        EXPECT_EQ(ensured.barkod, expected) << c.name;
        EXPECT_EQ(db().stock().getStokMalzeme(*material.id)->barkod, expected) << c.name;
        EXPECT_EQ(writes.tables().size(), c.internal ? 1 : 0) << c.name;
        writes.clear();
        // A second label keeps the code and writes nothing.
        EXPECT_EQ(BarcodeLabelService::ensureBarkod(ensured).barkod, expected) << c.name;
        EXPECT_TRUE(writes.tables().isEmpty()) << c.name;
    }
    // This material was never inserted, so it has no id to derive a code from.
    EXPECT_THROW(BarcodeLabelService::ensureBarkod(StokMalzeme(QStringLiteral("Yeni"))),
                 StateError);
}

TEST_F(BarcodeLabelServiceTest, CodesForSeveralMaterialsAreStoredAllOrNone)
{
    const StokMalzeme blank = stored(QStringLiteral("Kum"));
    const StokMalzeme own = stored(QStringLiteral("Boya"), QStringLiteral("8690000000011"));
    // The material that could get a code comes first and the one without an id second. If codes
    // were saved one by one, the check below would find the first already stored.
    EXPECT_THROW(BarcodeLabelService::ensureBarkodlar({blank, StokMalzeme(QStringLiteral("Yeni"))}),
                 StateError);
    EXPECT_TRUE(db().stock().getStokMalzeme(*blank.id)->barkod.isEmpty());

    const QList<StokMalzeme> ensured = BarcodeLabelService::ensureBarkodlar({blank, own});
    const QString internal = BarcodeLabelService::generateInternalCode(*blank.id);
    ASSERT_EQ(ensured.size(), 2);
    EXPECT_EQ(ensured[0].barkod, internal);
    EXPECT_EQ(ensured[1].barkod, own.barkod);
    EXPECT_EQ(db().stock().getStokMalzeme(*blank.id)->barkod, internal);
}

TEST_F(BarcodeLabelServiceTest, SheetHoldsTwentyOneLabelsAPageInOrder)
{
    struct Case {
        int materials;
        int count;
        int pages;
    };
    // 2×3 puts six labels on one page, so a new material does not start a new page. 21 labels fill
    // a page exactly and 22 need a second; with 2×11 the last label of the second material stands
    // alone on page two.
    for (const Case& c : {Case{2, 3, 1}, Case{1, 21, 1}, Case{1, 22, 2}, Case{2, 11, 2}}) {
        QList<StokMalzeme> materials;
        // The names M0 and M1 do not start with "ORV", so the word filter below collects the
        // printed codes and leaves the names out.
        for (int i = 0; i < c.materials; ++i) {
            materials.append(
                BarcodeLabelService::ensureBarkod(stored(QStringLiteral("M%1").arg(i))));
        }
        const PdfProbe sheet = probe(BarcodeLabelService::buildLabelSheet(materials, c.count),
                                     QStringLiteral("labels.pdf"));
        EXPECT_EQ(sheet.pageCount(), c.pages) << c.materials << "×" << c.count;
        QStringList codes;
        for (int page = 1; page <= sheet.pageCount(); ++page) {
            for (const QString& word : sheet.text(page).split(
                     QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
                if (word.startsWith(QStringLiteral("ORV"))) {
                    codes.append(word);
                }
            }
        }
        QStringList expected;
        for (const StokMalzeme& m : materials) {
            for (int i = 0; i < c.count; ++i) {
                expected.append(m.barkod);
            }
        }
        EXPECT_EQ(codes, expected) << c.materials << "×" << c.count;
    }
}

TEST_F(BarcodeLabelServiceTest, BarsScanBack)
{
    // Six earlier rows make the next id 7, which the scanned text ORV000007 below depends on; the
    // assertion on the id guards this.
    for (int i = 1; i < 7; ++i) {
        stored(QStringLiteral("Önceki %1").arg(i));
    }
    const StokMalzeme internal = BarcodeLabelService::ensureBarkod(stored(QStringLiteral("Boya")));
    const StokMalzeme own = stored(QStringLiteral("Kablo"), QStringLiteral("KBL-2.5"));
    ASSERT_EQ(internal.id, 7);
    const PdfProbe sheet =
        probe(BarcodeLabelService::buildLabelSheet({internal, own}, 1), QStringLiteral("scan.pdf"));
    QStringList codes = scanned(sheet, 1);
    // The scanner need not find the symbols in label order, so the result is sorted; K comes
    // before O.
    codes.sort();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("CODE-128:KBL-2.5"),
                                  QStringLiteral("CODE-128:ORV000007")}));
}

TEST_F(BarcodeLabelServiceTest, LabelPartsTopToBottom)
{
    struct Case {
        const char* name;
        QString material;
        QString barkod;
        double price;
        QStringList parts;
    };
    // Each entry of `parts` is the start of a printed line, so the exact place where the long name
    // is cut stays open after "etiketin". A price of 0 prints no line at all, and 12.5 appears
    // with a decimal comma and two places.
    const Case cases[] = {
        {"price as a fourth part",
         QStringLiteral("Boya"),
         QStringLiteral("ORV000007"),
         12.5,
         {QStringLiteral("Boya"), QStringLiteral("ORV000007"), QStringLiteral("₺12,50")}},
        {"no price, three parts",
         QStringLiteral("Kablo"),
         QStringLiteral("KBL-2.5"),
         0,
         {QStringLiteral("Kablo"), QStringLiteral("KBL-2.5")}},
        {"a name too long is cut on its one line",
         QStringLiteral("Çok uzun bir malzeme adı ki etiketin genişliğine asla sığmaz demek"),
         QStringLiteral("X1"),
         0,
         {QStringLiteral("Çok uzun bir malzeme adı ki etiketin"), QStringLiteral("X1")}},
    };
    for (const Case& c : cases) {
        const StokMalzeme material = stored(c.material, c.barkod, c.price);
        const PdfProbe sheet =
            probe(BarcodeLabelService::buildLabelSheet({material}, 1), QStringLiteral("label.pdf"));
        QStringList parts = rows(sheet.layoutText());
        // With the blank lines gone each remaining line is one label part, so a name wrapped onto
        // a second line would raise the count and fail.
        parts.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
        ASSERT_EQ(parts.size(), c.parts.size()) << c.name << parts.join('|').toStdString();
        for (qsizetype i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(parts[i].trimmed().startsWith(c.parts[i]))
                << c.name << ": " << parts[i].toStdString();
        }
        EXPECT_FALSE(sheet.text().contains(QStringLiteral("demek"))) << c.name;
    }
}

TEST_F(BarcodeLabelServiceTest, TurkishLetterInACodeFailsTheSheet)
{
    // The insert accepts this code; the error is expected from drawing it.
    const StokMalzeme material = stored(QStringLiteral("Şeker"), QStringLiteral("ŞKR1"));
    EXPECT_THROW(BarcodeLabelService::buildLabelSheet({material}, 1), AppError);
}

}  // namespace
