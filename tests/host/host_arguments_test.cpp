/*
 * Checks how argv becomes a list of strings: the program name is dropped, bytes are read as UTF-8,
 * and unreadable arguments leave an empty string so that later ones keep their positions.
 */
#include <gtest/gtest.h>

#include "host_arguments.h"

TEST(HostArguments, ReadsEachArgumentAsUtf8AndKeepsPositions)
{
    // The table keeps a bare pointer into this array, so it has to outlive the cases. Its length
    // must stay above kMaxArgumentLength for the cut to show.
    const QByteArray longArgument(40000, 'a');
    struct Case {
        const char* label;
        std::vector<const char*> argv;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"program name only", {"Orvanta"}, {}},
        {"turkish letters",
         {"Orvanta", "çığ", "Ödeme belgesi.pdf"},
         {QStringLiteral("çığ"), QStringLiteral("Ödeme belgesi.pdf")}},
        {"invalid bytes become empty in place",
         {"Orvanta", "a", "\xff\xfe", "c"},
         {QStringLiteral("a"), QString(), QStringLiteral("c")}},
        {"lone surrogate encoded in UTF-8 is invalid", {"Orvanta", "\xed\xa0\x80"}, {QString()}},
        {"overlong argument is cut",
         {"Orvanta", longArgument.constData()},
         {QString(HostArguments::kMaxArgumentLength, QLatin1Char('a'))}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HostArguments::fromArgv(int(c.argv.size()), c.argv.data()), c.expected)
            << c.label;
    }
    EXPECT_EQ(HostArguments::utf8Text(nullptr), QString());
    EXPECT_TRUE(HostArguments::fromArgv(3, nullptr).isEmpty());
}
