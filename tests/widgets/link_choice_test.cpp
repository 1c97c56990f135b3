/*
 * Checks a combo box that holds the id of a linked record, including a link that the list of
 * choices does not offer. The box takes two inputs, the offered entries and the stored link, in
 * either order, and the tests compare the entry texts, the current text and the id given back. A
 * stored link missing from the offer is kept as an extra entry between the none entry and the
 * offered ones, so rereading the list does not lose it. User picks go through the keyboard helper,
 * which lets the tests tell them from changes made by the setters.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

#include "models/employee.h"
#include "support/choice_keys.h"
#include "support/ui_test_environment.h"
#include "widgets/link_choice.h"

namespace {

class LinkChoiceTest : public UiTestEnvironment {};

// Ids 1 and 2 are the offered ones; the cases use 9 for a stored link that this list lacks.
const QList<LinkChoice::Entry> kOffered{{1, QStringLiteral("Ali")}, {2, QStringLiteral("Veli")}};

QStringList texts(const QComboBox& box)
{
    QStringList all;
    for (int i = 0; i < box.count(); ++i) {
        all.append(box.itemText(i));
    }
    return all;
}

// One way of opening the box: the first four values after the name are fed in, the last three are
// what it must then show and give back.
struct OpenCase {
    const char* name;
    const char* none;  // null for a required link
    QList<LinkChoice::Entry> offered;
    std::optional<qint64> stored;
    // Left empty, an unlisted link shows as "Listede yok"; with a name it shows under that name.
    const char* storedName;
    QStringList shown;
    // Empty when no entry is chosen: currentText of a box that cannot be edited does not return
    // the placeholder.
    const char* current;
    std::optional<qint64> chosen;
};

class LinkChoiceOpenTest : public LinkChoiceTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(LinkChoiceOpenTest, ShowsAndGivesBackTheStoredLink)
{
    const OpenCase& c = GetParam();
    LinkChoice box;
    box.setPlaceholderText(QStringLiteral("Seçin"));
    // The none text is set only for an optional link; leaving the call out is what makes the link
    // required.
    if (c.none) {
        box.setNoneText(QString::fromUtf8(c.none));
    }
    box.setOffered(c.offered);
    box.setStored(c.stored, QString::fromUtf8(c.storedName));
    EXPECT_EQ(texts(box), c.shown);
    EXPECT_EQ(box.currentText(), QString::fromUtf8(c.current));
    EXPECT_EQ(box.chosenId(), c.chosen);
}

// Reading one row through: with "—" set, Ali and Veli offered and 9 stored without a name, the
// entries are "—", "Listede yok", "Ali", "Veli", and chosenId gives 9. The row names become test
// names, which GoogleTest wants unique and made of letters, digits and underscores, hence no
// spaces in them.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkChoiceOpenTest,
    testing::Values(
        OpenCase{"OfferedStoredLink", "—", kOffered, 2, "", {"—", "Ali", "Veli"}, "Veli", 2},
        OpenCase{"NoLinkIsTheNoneEntry",
                 "—",
                 kOffered,
                 std::nullopt,
                 "",
                 {"—", "Ali", "Veli"},
                 "—",
                 std::nullopt},
        OpenCase{"AnUnlistedLinkWithoutAName",
                 "—",
                 kOffered,
                 9,
                 "",
                 {"—", "Listede yok", "Ali", "Veli"},
                 "Listede yok",
                 9},
        OpenCase{"AnUnlistedLinkUnderItsStoredName",
                 "—",
                 kOffered,
                 9,
                 "Eski Tedarikçi",
                 {"—", "Eski Tedarikçi", "Ali", "Veli"},
                 "Eski Tedarikçi",
                 9},
        OpenCase{"AnUnlistedRequiredLinkComesFirst",
                 nullptr,
                 kOffered,
                 9,
                 "",
                 {"Listede yok", "Ali", "Veli"},
                 "Listede yok",
                 9},
        OpenCase{"NothingOfferedYet", "—", {}, 9, "", {"—", "Listede yok"}, "Listede yok", 9},
        OpenCase{"ARequiredLinkNotChosenShowsThePlaceholder",
                 nullptr,
                 kOffered,
                 std::nullopt,
                 "",
                 {"Ali", "Veli"},
                 "",
                 std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkChoiceTest, TheKeptEntryGoesWhenTheListOffersTheLinkAndComesBackWhenItNoLongerDoes)
{
    LinkChoice box;
    box.setNoneText(QStringLiteral("—"));
    // The link is stored before any list is offered, as when the record is read first.
    box.setStored(2);
    EXPECT_EQ(texts(box), (QStringList{"—", "Listede yok"}));
    // Id 2 has an entry here, yet it is the kept one, so it does not count as offered.
    EXPECT_FALSE(box.isOffered(2));
    EXPECT_TRUE(box.hasEntries());

    // The list read later offers the link: its own entry is chosen.
    box.setOffered(kOffered);
    EXPECT_EQ(texts(box), (QStringList{"—", "Ali", "Veli"}));
    EXPECT_EQ(box.currentText(), QStringLiteral("Veli"));

    // A reread without it keeps it, unnamed.
    box.setOffered({{1, QStringLiteral("Ali")}});
    EXPECT_EQ(texts(box), (QStringList{"—", "Listede yok", "Ali"}));
    // The id outlives both rereads, so a record saved now would still carry its link.
    EXPECT_EQ(box.chosenId(), 2);
}

TEST_F(LinkChoiceTest, OnlyTheUsersPickChangesTheLinkAndTheKeptOneCanBePickedAgain)
{
    LinkChoice box;
    box.setNoneText(QStringLiteral("—"));
    box.setOffered(kOffered);
    box.setStored(9, QStringLiteral("Eski"));
    QList<std::optional<qint64>> picked;
    QObject::connect(&box, &LinkChoice::picked,
                     [&picked](std::optional<qint64> id) { picked.append(id); });
    // Created after the setup, so that the index changes made while filling the box are not
    // counted.
    QSignalSpy changes(&box, &QComboBox::currentIndexChanged);

    // Rereading the same list changes nothing and tells no one.
    box.setOffered(kOffered);
    EXPECT_EQ(box.chosenId(), 9);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(picked.isEmpty());

    // Goes through the keyboard because picked is expected for a user's choice and not for the
    // setters.
    chooseByKeys(&box, QStringLiteral("Ali"));
    EXPECT_EQ(box.chosenId(), 1);
    // The user's pick survives a reread, and the kept entry stays offered.
    box.setOffered(kOffered);
    EXPECT_EQ(box.chosenId(), 1);
    // Picking Ali changes the chosen id but not the stored link, so the entry for 9 keeps its
    // place before the offered ones.
    EXPECT_EQ(texts(box), (QStringList{"—", "Eski", "Ali", "Veli"}));

    chooseByKeys(&box, QStringLiteral("Eski"));
    EXPECT_EQ(box.chosenId(), 9);
    chooseByKeys(&box, QStringLiteral("—"));
    EXPECT_EQ(box.chosenId(), std::nullopt);
    // Three picks give three signals in order, the none entry as nullopt; the two rereads added
    // nothing.
    EXPECT_EQ(picked, (QList<std::optional<qint64>>{1, 9, std::nullopt}));
}

TEST_F(LinkChoiceTest, AChosenEntryThatGoesAwayFallsBackToTheStoredLink)
{
    struct Case {
        const char* label;
        std::optional<qint64> stored;
        bool none;
        std::optional<qint64> after;
        const char* shown;
    };
    const Case cases[] = {
        {"to the kept link", 9, true, 9, "Listede yok"},
        {"to none", std::nullopt, true, std::nullopt, "—"},
        {"to no choice", std::nullopt, false, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LinkChoice box;
        if (c.none) {
            box.setNoneText(QStringLiteral("—"));
        }
        box.setOffered(kOffered);
        box.setStored(c.stored);
        chooseByKeys(&box, QStringLiteral("Veli"));
        // Watches from after the pick, so the count below belongs to the reread alone.
        QSignalSpy changes(&box, &QComboBox::currentIndexChanged);
        box.setOffered({{1, QStringLiteral("Ali")}});
        EXPECT_EQ(box.chosenId(), c.after);
        EXPECT_EQ(box.currentText(), QString::fromUtf8(c.shown));
        // In the first case Veli stood at 3 and the kept link at 1, and the move from one to the
        // other is told once, however the entries are rebuilt.
        EXPECT_EQ(changes.count(), 1);
    }
}

TEST_F(LinkChoiceTest, RecordsAreOfferedAndNamedByTheirOwnFields)
{
    Employee ali(QStringLiteral("Ali"), QStringLiteral("calisan"));
    ali.id = 1;
    Employee unsaved(QStringLiteral("Kayıtsız"), QStringLiteral("calisan"));
    Employee former(QStringLiteral("Eski Usta"), QStringLiteral("musteri"));
    former.id = 3;
    LinkChoice box(QStringLiteral("personChoice"), nullptr);
    EXPECT_EQ(box.objectName(), QStringLiteral("personChoice"));
    // The record without an id cannot be linked to, so only Ali is offered from these two.
    box.offer(QList<Employee>{ali, unsaved}, &Employee::fullName);
    // The name of the stored link is looked up in a wider list that still holds record 3.
    box.setStored(3, QList<Employee>{ali, former}, &Employee::fullName);
    EXPECT_EQ(texts(box), (QStringList{"Eski Usta", "Ali"}));
    // No none text is set, so the kept entry is at 0; its tooltip says what its ordinary name does
    // not, that it is unlisted.
    EXPECT_EQ(box.itemData(0, Qt::ToolTipRole).toString(), LinkChoice::kNotListed);
    const QList<Employee> known{ali, former};
    ASSERT_NE(recordWithId(known, 3), nullptr);
    EXPECT_EQ(recordWithId(known, 3)->fullName, QStringLiteral("Eski Usta"));
    EXPECT_EQ(recordWithId(known, 7), nullptr);
    // No id gives null just as the unknown id 7 does, so a caller can pass an optional link
    // straight in.
    EXPECT_EQ(recordWithId(known, std::nullopt), nullptr);
}

}  // namespace
