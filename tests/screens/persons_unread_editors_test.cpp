// An editor whose person list could not be read says so at the choice, with the reason, instead
// of offering an empty list as if there were no customers or suppliers.
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoroTask>

#include "db/database_helper.h"
#include "screens/irsaliye/irsaliye_editor.h"
#include "screens/projects/project_editor.h"
#include "screens/projects/projects_fixture.h"
#include "screens/purchasing/alis_faturasi_editor.h"
#include "screens/purchasing/satin_alma_editor.h"
#include "screens/sozlesme/sozlesme_editor.h"
#include "screens/teklif/teklif_editor.h"
#include "utils/friendly_error.h"
#include "widgets/snack_bar.h"

namespace {

struct UnreadCase {
    const char* label;
    // The person the choice would offer once persons are read.
    const char* role;
    const char* choice;
    // The choice shows its placeholder while nothing is chosen (no "—" entry).
    bool required;
    // What the choice's placeholder says once persons were read; none for no placeholder.
    const char* ownPlaceholder;
    // A "Kaydet" that waits for a chosen person; none when saving does not wait for one.
    const char* waitingSave;
    std::function<QWidget*(AppState&)> open;
};

void PrintTo(const UnreadCase& c, std::ostream* out)
{
    *out << c.label;
}

const UnreadCase kCases[] = {
    {"quote", "musteri", "teklifCustomer", true, "", nullptr,
     [](AppState& state) -> QWidget* { return new TeklifEditor(state, std::nullopt); }},
    {"waybill", "tedarikci", "irsaliyePersonChoice", true, "Seçin", "barSaveButton",
     [](AppState& state) -> QWidget* { return new IrsaliyeEditor(state, std::nullopt); }},
    {"purchaseInvoice", "tedarikci", "alisFaturaSupplier", true, "", "alisFaturaSave",
     [](AppState& state) -> QWidget* { return new AlisFaturasiEditor(state); }},
    {"contract", "tedarikci", "sozlesmeCariChoice", false, "", nullptr,
     [](AppState& state) -> QWidget* { return new SozlesmeEditor(state, std::nullopt); }},
    {"purchaseRequest", "tedarikci", "satinAlmaSupplier", false, "", nullptr,
     [](AppState& state) -> QWidget* { return new SatinAlmaEditor(state, std::nullopt); }},
    {"projectCustomer", "musteri", "customerChoice", false, "", nullptr,
     [](AppState& state) -> QWidget* { return new ProjectEditor(state, std::nullopt); }},
    {"projectManager", "calisan", "managerChoice", false, "", nullptr,
     [](AppState& state) -> QWidget* { return new ProjectEditor(state, std::nullopt); }},
};

class UnreadFixture : public ProjectsFixture {
protected:
    void TearDown() override
    {
        if (m_renamed) {
            renameBack();
        }
        ProjectsFixture::TearDown();
    }
    // The program starts with persons it cannot read: a state that held them before keeps them.
    void failPersons()
    {
        db().database().execute(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
        m_renamed = true;
        state = std::make_unique<AppState>();
        QCoro::waitFor(state->load());
        ASSERT_TRUE(state->error().has_value());
        ASSERT_TRUE(state->employees().isEmpty());
    }
    void renameBack()
    {
        db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO employees"));
        m_renamed = false;
    }
    // The hint under the choice while it shows; null otherwise.
    static QLabel* hintOf(QWidget* editor, const char* choice)
    {
        auto* hint =
            editor->findChild<QLabel*>(QString::fromLatin1(choice) + QStringLiteral("ReadError"));
        return hint && hint->isVisible() ? hint : nullptr;
    }

private:
    bool m_renamed = false;
};

class PersonsUnread : public UnreadFixture, public ::testing::WithParamInterface<UnreadCase> {};

TEST_P(PersonsUnread, TheChoiceSaysThePersonsCouldNotBeRead)
{
    const UnreadCase& c = GetParam();
    person(QStringLiteral("Ayşe Yılmaz"), QString::fromLatin1(c.role));
    failPersons();
    QWidget* editor = c.open(*state);
    push(editor);
    auto* choice = findIn<QComboBox>(editor, c.choice);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->findText(QStringLiteral("Ayşe Yılmaz")), -1);
    QLabel* hint = hintOf(editor, c.choice);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(),
              QStringLiteral("Kişiler okunamadı: ") + databaseErrorSentence(SQLITE_ERROR));
    // Right under its choice, not somewhere else on the page.
    EXPECT_GT(hint->y(), choice->y());
    EXPECT_LT(hint->y(), choice->y() + 3 * choice->height());
    if (c.required) {
        EXPECT_EQ(choice->currentIndex(), -1);
        EXPECT_EQ(choice->placeholderText(), QStringLiteral("Kişiler okunamadı"));
    }
    if (c.waitingSave) {
        EXPECT_FALSE(findIn<QPushButton>(editor, c.waitingSave)->isEnabled());
    }
    stack->pop();

    // Once the persons are read, the choice offers them as before, without the hint.
    renameBack();
    QCoro::waitFor(state->load());
    ASSERT_FALSE(state->error().has_value());
    editor = c.open(*state);
    push(editor);
    choice = findIn<QComboBox>(editor, c.choice);
    EXPECT_GE(choice->findText(QStringLiteral("Ayşe Yılmaz")), 0);
    EXPECT_EQ(hintOf(editor, c.choice), nullptr);
    EXPECT_EQ(choice->placeholderText(), QString::fromUtf8(c.ownPlaceholder));
}

INSTANTIATE_TEST_SUITE_P(Editors, PersonsUnread, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

class PersonsUnreadQuote : public UnreadFixture {};

// A quote needs its customer: with none to choose, saving says why instead of asking the user
// to choose one.
TEST_F(PersonsUnreadQuote, SavingAQuoteSaysWhyNoCustomerCanBeChosen)
{
    person(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("musteri"));
    failPersons();
    auto* editor = new TeklifEditor(*state, std::nullopt);
    push(editor);
    findIn<QLineEdit>(editor, "teklifAmount")->setText(QStringLiteral("100"));
    findIn<QPushButton>(editor, "teklifSave")->click();
    EXPECT_EQ(snack(), QStringLiteral("Kişiler okunamadı: ") + databaseErrorSentence(SQLITE_ERROR));
    EXPECT_EQ(stack->top(), editor);
    EXPECT_TRUE(db().trade().getTeklifler().isEmpty());
}

}  // namespace
