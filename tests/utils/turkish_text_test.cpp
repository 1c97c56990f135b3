/*
 * Pins down how Turkish text is folded for matching, changed in case and put in alphabetical
 * order. Most tests walk a table and pass each input through several entry points that must agree:
 * folds into a new string and into a byte buffer, and orders taken from UTF-16, from UTF-8 and
 * from sort keys. Decomposed letters and ligatures have to give the same results as their composed
 * spelling.
 */
#include <algorithm>

#include <QStringList>

#include <gtest/gtest.h>

#include "utils/turkish_text.h"

// I, ı, İ and i all fold to plain i, so "IŞIK" gives "isik". Hyphens, blanks and digits stay in
// place, unlike in foldWords.
TEST(TurkishText, FoldsCaseAndTurkishLetters)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"İSTANBUL", "istanbul"},
        {"IŞIK", "isik"},
        {"ığdır", "igdir"},
        {"ÇÖĞÜŞ çöğüş", "cogus cogus"},
        {"Âşık Îmâ Ûmran", "asik ima umran"},
        {"i\u0307stanbul", "istanbul"},  // decomposed İ as QString::toLower leaves it
        {"Ali-Veli 42", "ali-veli 42"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TurkishText::fold(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    }
}

TEST(TurkishText, LowerAndUpperFollowTurkishRules)
{
    EXPECT_EQ(TurkishText::toLower(QStringLiteral("IİŞ")), QStringLiteral("ıiş"));
    EXPECT_EQ(TurkishText::toUpper(QStringLiteral("iış")), QStringLiteral("İIŞ"));
    EXPECT_TRUE(
        TurkishText::containsFolded(QStringLiteral("Şükrü Işıklı"), QStringLiteral("isik")));
    EXPECT_TRUE(TurkishText::containsFolded(QStringLiteral("abc"), QString()));
    EXPECT_FALSE(TurkishText::containsFolded(QStringLiteral("abc"), QStringLiteral("x")));
}

// A run of other characters becomes one blank and vanishes at either end, so "  Ayşe-Nur  ÖZ!"
// gives "ayse nur oz". The letters é and Ä count as breaks too, which is why "Café Ähre" gives
// "caf hre".
TEST(TurkishText, FoldWordsKeepsOnlyLettersAndDigitsBetweenSingleBlanks)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"  Ayşe-Nur  ÖZ!", "ayse nur oz"},
        {"No:12/3\tİŞ", "no 12 3 is"},
        {"Café Ähre", "caf hre"},
        {"...", ""},
        {"I\u0307lk ÇALIŞAN ğüş ÂÎÛ", "ilk calisan gus aiu"},
        {"", ""},
    };
    // Appended as bytes, after what the buffer already holds, the fold is the same.
    QByteArray appended("x\n");
    QByteArray expected = appended;
    for (const Case& c : cases) {
        EXPECT_EQ(TurkishText::foldWords(QString::fromUtf8(c.in)), QString::fromUtf8(c.out))
            << c.in;
        TurkishText::appendFoldedWords(QString::fromUtf8(c.in), appended);
        // The bar marks where each case ends, so a stray blank at a join would show. After the
        // starting bytes the buffer ends up as "ayse nur oz|no 12 3 is|caf hre||ilk calisan gus
        // aiu||"; the doubled bars come from the two inputs that fold to nothing.
        appended.append('|');
        expected.append(c.out).append('|');
    }
    EXPECT_EQ(appended, expected);
}

TEST(TurkishText, FoldComposesFirstSoDecomposedAndLigatureTextMatches)
{
    struct Case {
        const char16_t* in;
        const char* composed;
        // One expected text can serve fold, foldWords and appendFoldedWords because these inputs
        // hold just letters and single blanks; a hyphen would make them differ.
        const char* folded;
    };
    // PDF text often spells "Ş" as "S" + U+0327 and "fi" as the ligature U+FB01.
    const Case cases[] = {
        {u"S\u0327ule Kaya", "Şule Kaya", "sule kaya"},
        {u"C\u0327ag\u0306lar", "Çağlar", "caglar"},
        {u"\uFB01kret Yıldız", "fikret Yıldız", "fikret yildiz"},
        {u"Serti\uFB01ka", "Sertifika", "sertifika"},
        {u"O\u0308mer U\u0308nal", "Ömer Ünal", "omer unal"},
        {u"I\u0307smail", "İsmail", "ismail"},
        {u"Ali\u00A0Veli", "Ali Veli", "ali veli"},
        // Plain text comes back as it is.
        {u"Çağlar Öz", "Çağlar Öz", "caglar oz"},
    };
    for (const Case& c : cases) {
        const QString in = QString::fromUtf16(c.in);
        EXPECT_EQ(TurkishText::composed(in), QString::fromUtf8(c.composed)) << c.composed;
        EXPECT_EQ(TurkishText::fold(in), QString::fromUtf8(c.folded)) << c.composed;
        EXPECT_EQ(TurkishText::foldWords(in), QString::fromUtf8(c.folded)) << c.composed;
        QByteArray appended;
        TurkishText::appendFoldedWords(in, appended);
        EXPECT_EQ(appended, QByteArray(c.folded)) << c.composed;
    }
    EXPECT_TRUE(TurkishText::containsFolded(QString::fromUtf16(u"Serti\uFB01ka"),
                                            QStringLiteral("SERTİFİKA")));
}

// Letters are weighed over the whole name before case and accents: "Âdem" precedes "ahmet" because
// d comes before h. A blank goes before letters, so "Ali Veli" precedes "Alim", and a name
// precedes its own extension, as "Gül" does "Güler".
TEST(TurkishText, NamesSortByTheTurkishAlphabet)
{
    // Case and accents only break ties, small letters first; signs and digits lead.
    const QStringList turkishOrder = {
        QStringLiteral("-Deneme"),  QStringLiteral("12 Ekim"), QStringLiteral("Adem"),
        QStringLiteral("Âdem"),     QStringLiteral("ahmet"),   QStringLiteral("Ahmet"),
        QStringLiteral("Ali Veli"), QStringLiteral("Alim"),    QStringLiteral("Cem"),
        QStringLiteral("Çağlar"),   QStringLiteral("çiğdem"),  QStringLiteral("Dilek"),
        QStringLiteral("Gül"),      QStringLiteral("Güler"),   QStringLiteral("Ğ"),
        QStringLiteral("Hakan"),    QStringLiteral("ışık"),    QStringLiteral("Işık"),
        QStringLiteral("ilker"),    QStringLiteral("İlker"),   QStringLiteral("İsmail"),
        QStringLiteral("Ozan"),     QStringLiteral("Ömer"),    QStringLiteral("Sinan"),
        QStringLiteral("Şule"),     QStringLiteral("Umut"),    QStringLiteral("Ümit"),
        QStringLiteral("Zeynep"),   QStringLiteral("zeytin"),
    };
    QStringList shuffled = turkishOrder;
    std::reverse(shuffled.begin(), shuffled.end());
    std::swap(shuffled[3], shuffled[17]);
    TurkishText::sortBy(shuffled, [](const QString& name) { return name; });
    EXPECT_EQ(shuffled, turkishOrder);

    // Long names alike in their first letters, differing far in, in case only or not at all:
    // sorted by keys as one comparison at a time sorts them.
    QStringList longNames;
    // The first two heads differ in case alone; the third starts with the capital of ı, a
    // different letter that sorts earlier.
    for (const QString& head : {QStringLiteral("İnşaat Malzemeleri Ticaret "),
                                QStringLiteral("inşaat malzemeleri ticaret "),
                                QStringLiteral("Inşaat Malzemeleri Ticaret ")}) {
        for (const QString& tail : turkishOrder) {
            // Each tail goes in once behind 27 characters of head and once in front of it, giving
            // 3 x 29 x 2 = 174 names.
            longNames << head + tail << tail + QLatin1Char(' ') + head;
        }
    }
    std::reverse(longNames.begin(), longNames.end());
    // Copied after the reversal, so both sorts start from the same order.
    QStringList byComparison = longNames;
    std::stable_sort(
        byComparison.begin(), byComparison.end(),
        [](const QString& a, const QString& b) { return TurkishText::lessThan(a, b); });
    TurkishText::sortBy(longNames, [](const QString& name) { return name; });
    EXPECT_EQ(longNames, byComparison);

    // Every neighbour pair both ways, as UTF-16, as the UTF-8 the database holds and as the
    // sort keys a large list is sorted by.
    for (qsizetype i = 0; i + 1 < turkishOrder.size(); ++i) {
        const QString& a = turkishOrder.at(i);
        const QString& b = turkishOrder.at(i + 1);
        const QByteArray a8 = a.toUtf8();
        const QByteArray b8 = b.toUtf8();
        EXPECT_LT(TurkishText::compare(a, b), 0) << a.toStdString() << " < " << b.toStdString();
        EXPECT_GT(TurkishText::compare(b, a), 0) << b.toStdString() << " > " << a.toStdString();
        EXPECT_LT(TurkishText::compareUtf8(a8.constData(), a8.size(), b8.constData(), b8.size()), 0)
            << a.toStdString();
        EXPECT_GT(TurkishText::compareUtf8(b8.constData(), b8.size(), a8.constData(), a8.size()), 0)
            << b.toStdString();
        // QByteArray compares byte by byte, so the key alone must carry the letter order and the
        // tie-breaks for case and accents.
        EXPECT_LT(TurkishText::sortKey(a), TurkishText::sortKey(b)) << a.toStdString();
    }
}

TEST(TurkishText, OrderReadsTextAsComposed)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int order;
    };
    // The ligature reads as "fi": against "Fikret" only case differs and the small letter leads,
    // giving -1, while against "Figen" k comes after g, giving 1.
    const Case cases[] = {
        // Decomposed letters take their Turkish place, and equal their composed form.
        {u"S\u0327ule", u"Sinan", 1},
        {u"S\u0327ule", u"Tarık", -1},
        {u"S\u0327ule", u"Şule", 0},
        {u"O\u0308mer", u"Ozan", 1},
        {u"\uFB01kret", u"Fikret", -1},
        {u"\uFB01kret", u"Figen", 1},
        // A mark after a letter that already differs still moves it.
        {u"o\u0308", u"p", -1},
        {u"Ali", u"ali", 1},
        {u"", u"a", -1},
        {u"abc", u"abc", 0},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf16(c.a);
        const QString b = QString::fromUtf16(c.b);
        // Reduces a result to its sign, so the test does not depend on how large compare's numbers
        // are.
        const auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
        EXPECT_EQ(sign(TurkishText::compare(a, b)), c.order) << a.toStdString();
        EXPECT_EQ(sign(TurkishText::compare(b, a)), -c.order) << a.toStdString();
        const QByteArray a8 = a.toUtf8();
        const QByteArray b8 = b.toUtf8();
        EXPECT_EQ(
            sign(TurkishText::compareUtf8(a8.constData(), a8.size(), b8.constData(), b8.size())),
            c.order)
            << a.toStdString();
        const QByteArray aKey = TurkishText::sortKey(a);
        const QByteArray bKey = TurkishText::sortKey(b);
        // Two less-than tests stand in for a three-way result; 0 requires the decomposed and
        // composed "Şule" to have identical keys.
        EXPECT_EQ(aKey < bKey ? -1 : (bKey < aKey ? 1 : 0), c.order) << a.toStdString();
    }
}
