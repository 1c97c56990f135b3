#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include "screens/cari/cari_screen.h"
#include "screens/persons/person_detail_sheet.h"
#include "screens/persons/persons_fixture.h"
#include "screens/shell/destination_placeholder.h"
#include "widgets/page_title_bar.h"

namespace {

class CariEntryPointsTest : public PersonsFixture {
protected:
    // Taps the person's tile, then the sheet's door of that title; gives the page pushed.
    QWidget* throughTheSheet(const QString& title)
    {
        auto* list = screen->findChild<QListView*>(QStringLiteral("personList"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 1; }));
        const QModelIndex first = list->model()->index(0, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
        auto* sheet = screen->findChild<PersonDetailSheet*>();
        EXPECT_NE(sheet, nullptr);
        if (!sheet) {
            return nullptr;
        }
        auto* door = sheet->findChild<QWidget*>(QStringLiteral("destination_") + title);
        EXPECT_NE(door, nullptr) << title.toStdString();
        if (!door) {
            return nullptr;
        }
        QTest::mouseClick(door, Qt::LeftButton);
        return stack->top();
    }
};

TEST_F(CariEntryPointsTest, ThePersonSheetOpensTheAccountOfACustomer)
{
    addPerson(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri"));
    open();
    QWidget* page = throughTheSheet(QStringLiteral("Cari Hesap"));
    auto* account = qobject_cast<CariScreen*>(page);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->findChild<PageTitleBar*>()->title(), QStringLiteral("Nur Ticaret"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !account->isLoading(); }));
}

TEST_F(CariEntryPointsTest, OtherDoorsStillOpenTheirPlaceholder)
{
    addPerson(QStringLiteral("Nur Ticaret"), QStringLiteral("tedarikci"));
    open();
    EXPECT_NE(
        qobject_cast<DestinationPlaceholder*>(throughTheSheet(QStringLiteral("360° Görünüm"))),
        nullptr);
}

}  // namespace
