// An editor or dialog whose person list could not be read says so at the choice, with the
// reason, instead of offering an empty list as if there were no customers or suppliers.
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoroTask>

#include "db/database_helper.h"
#include "screens/cash/cash_entry_dialog.h"
#include "screens/ceksenet/cek_senet_add_dialog.h"
#include "screens/irsaliye/irsaliye_editor.h"
#include "screens/onay/new_onay_talebi_dialog.h"
#include "screens/projects/project_editor.h"
#include "screens/projects/projects_fixture.h"
#include "screens/purchasing/alis_faturasi_editor.h"
#include "screens/purchasing/satin_alma_editor.h"
#include "screens/settings/new_user_dialog.h"
#include "screens/sozlesme/sozlesme_editor.h"
#include "screens/teklif/teklif_editor.h"
#include "support/persons_unread_start.h"
#include "utils/friendly_error.h"
#include "widgets/link_choice.h"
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
    {"purchaseInvoice", "tedarikci", "alisFaturaSupplier", true, "Seçin", "alisFaturaSave",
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

// The editors whose "Kaydet" waits for a chosen supplier say at the choice what is missing:
// that there is no supplier to choose yet, or that one is to be chosen.
class RequiredSupplier : public UnreadFixture, public ::testing::WithParamInterface<UnreadCase> {};

TEST_P(RequiredSupplier, TheChoiceSaysWhatTheWaitingSaveNeeds)
{
    const UnreadCase& c = GetParam();
    person(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("musteri"));
    QCoro::waitFor(state->load());
    QWidget* editor = c.open(*state);
    push(editor);
    auto* choice = findIn<QComboBox>(editor, c.choice);
    auto* save = findIn<QPushButton>(editor, c.waitingSave);
    EXPECT_EQ(choice->count(), 0);
    EXPECT_EQ(choice->currentIndex(), -1);
    EXPECT_EQ(choice->placeholderText(), QStringLiteral("Kayıtlı tedarikçi yok"));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(hintOf(editor, c.choice), nullptr);
    stack->pop();

    person(QStringLiteral("Demir A.Ş."), QStringLiteral("tedarikci"));
    QCoro::waitFor(state->load());
    editor = c.open(*state);
    push(editor);
    choice = findIn<QComboBox>(editor, c.choice);
    save = findIn<QPushButton>(editor, c.waitingSave);
    EXPECT_EQ(choice->currentIndex(), -1);
    EXPECT_EQ(choice->placeholderText(), QStringLiteral("Seçin"));
    EXPECT_FALSE(save->isEnabled());
    // Picked as a user picks: the save is offered.
    choice->setCurrentIndex(choice->findText(QStringLiteral("Demir A.Ş.")));
    emit choice->activated(choice->currentIndex());
    EXPECT_TRUE(save->isEnabled());
}

std::vector<UnreadCase> waitingForASupplier()
{
    std::vector<UnreadCase> cases;
    for (const UnreadCase& c : kCases) {
        if (c.waitingSave && QLatin1String(c.role) == QLatin1String("tedarikci")) {
            cases.push_back(c);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Editors, RequiredSupplier, ::testing::ValuesIn(waitingForASupplier()),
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

// The dialogs that choose a person from the state's persons, opened as their screens open them.
struct DialogCase {
    const char* label;
    const char* choice;
    std::function<QDialog*(AppState&)> open;
    // Fills what saving needs besides the person and presses the dialog's save.
    std::function<void(QDialog*)> save;
    // Saving waits for a person, who cannot be chosen now.
    bool needsPerson;
    // The person link the dialog gives back.
    std::function<std::optional<qint64>(QDialog*)> link;
};

void PrintTo(const DialogCase& c, std::ostream* out)
{
    *out << c.label;
}

template <class T>
T* child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QString::fromLatin1(name));
}

const DialogCase kDialogs[] = {
    {"chequeOrBond", "cekPerson",
     [](AppState& state) -> QDialog* {
         auto* dialog = new CekSenetAddDialog(state.employees());
         dialog->setPersonsUnread(state.personsUnreadReason());
         return dialog;
     },
     [](QDialog* dialog) {
         child<QLineEdit>(dialog, "cekAmount")->setText(QStringLiteral("500"));
         child<QPushButton>(dialog, "cekSave")->click();
     },
     true, [](QDialog* dialog) { return static_cast<CekSenetAddDialog*>(dialog)->personId(); }},
    {"approvalRequest", "personPicker",
     [](AppState& state) -> QDialog* {
         auto* dialog = new NewOnayTalebiDialog(state.employees(), {}, std::nullopt);
         dialog->showPersonsUnread(state.personsUnreadReason());
         return dialog;
     },
     [](QDialog* dialog) {
         child<QLineEdit>(dialog, "amountField")->setText(QStringLiteral("500"));
         child<QPushButton>(dialog, "sendButton")->click();
     },
     true,
     [](QDialog* dialog) -> std::optional<qint64> {
         const std::optional<OnayTalebi> talep =
             static_cast<NewOnayTalebiDialog*>(dialog)->request();
         return talep ? std::optional(talep->employeeId) : std::nullopt;
     }},
    // The account screen reads its persons itself; its failure is the state's here.
    {"newAccount", "personList",
     [](AppState& state) -> QDialog* {
         return new NewUserDialog(state.employees(), nullptr,
                                  state.personsUnreadReason().value_or(QString()));
     },
     [](QDialog* dialog) {
         child<QLineEdit>(dialog, "newUsername")->setText(QStringLiteral("veli"));
         child<QLineEdit>(dialog, "newPin")->setText(QStringLiteral("1234"));
         child<QPushButton>(dialog, "createButton")->click();
     },
     false,
     [](QDialog* dialog) { return static_cast<NewUserDialog*>(dialog)->input().employeeId; }},
    {"cashEntry", "entryPerson",
     [](AppState& state) -> QDialog* {
         CashEntryDialog::Choices choices;
         choices.persons = state.employees();
         choices.personsFailure = state.personsUnreadReason().value_or(QString());
         return new CashEntryDialog(CashEntry(), true, choices);
     },
     [](QDialog* dialog) {
         child<QLineEdit>(dialog, "entryAmount")->setText(QStringLiteral("500"));
         child<QPushButton>(dialog, "entrySave")->click();
     },
     false, [](QDialog* dialog) { return static_cast<CashEntryDialog*>(dialog)->personId(); }},
};

class PersonsUnreadDialogs : public UnreadFixture,
                             public ::testing::WithParamInterface<DialogCase> {};

TEST_P(PersonsUnreadDialogs, TheChoiceSaysThePersonsCouldNotBeReadAndSavingGoesOn)
{
    const DialogCase& c = GetParam();
    person(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("calisan"));
    startWithPersonsUnread(state);
    const std::optional<QString> reason = state->personsUnreadReason();
    ASSERT_TRUE(reason.has_value());

    QDialog* dialog = c.open(*state);
    dialog->show();
    auto* choice = child<LinkChoice>(dialog, c.choice);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->findText(QStringLiteral("Ayşe Yılmaz")), -1);
    EXPECT_FALSE(choice->hasEntries());
    EXPECT_EQ(choice->placeholderText(), QStringLiteral("Kişiler okunamadı"));
    auto* hint = child<QLabel>(dialog, (std::string(c.choice) + "ReadError").c_str());
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("Kişiler okunamadı: ") + *reason);
    // Right under its choice.
    const int choiceY = choice->mapTo(dialog, QPoint()).y();
    const int hintY = hint->mapTo(dialog, QPoint()).y();
    EXPECT_GT(hintY, choiceY);
    EXPECT_LT(hintY, choiceY + 3 * choice->height());

    c.save(dialog);
    // A required person keeps the dialog open; an optional one is saved as none.
    EXPECT_EQ(dialog->result() == QDialog::Accepted, !c.needsPerson);
    EXPECT_EQ(c.link(dialog), std::nullopt);
    delete dialog;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, PersonsUnreadDialogs, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
