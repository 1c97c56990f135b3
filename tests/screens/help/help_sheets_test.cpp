/*
 * Exercises the help centre sheet and the topic sheets over a bare window, with no shell behind
 * them. The first tests follow the user's path: browse, search, choose a topic, and see the topic
 * sheet take the centre's place. Others drag the centre's handle, or build a topic sheet directly
 * to read its steps and its button. The last one puts a handler in the shell's place on
 * SidebarBridge, so that a test decides whether a screen can be reached. Topics come from the real
 * catalogue, so changes to its texts or order show up here.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "content/help_catalogue.h"
#include "screens/help/help_center_model.h"
#include "screens/help/help_center_sheet.h"
#include "screens/help/help_topic_sheet.h"
#include "screens/shell/screen_shot.h"
#include "services/sidebar_bridge.h"
#include "theme/cut_corner_card.h"
#include "support/ui_test_environment.h"
#include "widgets/snack_bar.h"

namespace {

// Returns a copy of the catalogue entry. An unknown id is recorded as a failure but doesn't stop
// the test, which goes on with a default-built topic; read the "no topic" line first when several
// checks fail together.
HelpTopic topic(const QString& id)
{
    for (const HelpTopic& each : HelpCatalogue::topics()) {
        if (each.id == id) {
            return each;
        }
    }
    ADD_FAILURE() << "no topic " << id.toStdString();
    return {};
}

class HelpSheetsTest : public UiTestEnvironment {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        window.resize(1000, 800);
        window.show();
        // A fatal failure here makes GoogleTest skip the test body, so the tests can count on a
        // shown window. TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override
    {
        // A handler may hold references to locals of a test body that has already returned, so it
        // has to go before anything can call it again.
        SidebarBridge::unregisterHandler(&window);
        UiTestEnvironment::TearDown();
    }

    // Flattens the model to one string per row, with "# " before headings. One list comparison
    // then checks texts, order and which rows are headings.
    QStringList rowTexts(HelpCenterModel* model) const
    {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row);
            texts.append((index.data(HelpCenterModel::IsHeadingRole).toBool() ? "# " : "") +
                         index.data().toString());
        }
        return texts;
    }

    QWidget window;
};

TEST_F(HelpSheetsTest, CentreBrowsesByCategoryAndSearchesAsYouType)
{
    // The sheet may be deleted once it closes; the QPointer then turns null instead of dangling.
    QPointer<HelpCenterSheet> centre = HelpCenterSheet::showOver(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(centre));
    saveScreenShot(centre, QStringLiteral("help_centre"));
    const QStringList browse = rowTexts(centre->model());
    EXPECT_EQ(browse.filter(QRegularExpression("^# ")).size(), 11);
    const qsizetype security = browse.indexOf("# Güvenlik");
    // indexOf gives -1 for a missing heading, and the slice below needs a real start row.
    ASSERT_GE(security, 0);
    // Four rows from the heading on: the closing "# Güncelleme" proves that the category holds
    // these two topics and no more.
    EXPECT_EQ(browse.mid(security, 4),
              (QStringList{"# Güvenlik", "Uygulamaya PIN kilidi nasıl kurulur?",
                           "PIN'imi unuttum, ne yapmalıyım?", "# Güncelleme"}));

    auto* search = findIn<QLineEdit>(centre, "helpSearch");
    QTest::keyClicks(search, "kilit");
    // Neither title contains "kilit" letter for letter (the first has "kilidi"), so comparing the
    // typed text with the titles alone would find nothing. The result also has no headings.
    EXPECT_EQ(rowTexts(centre->model()), (QStringList{"Uygulamaya PIN kilidi nasıl kurulur?",
                                                      "PIN'imi unuttum, ne yapmalıyım?"}));
    // insert() adds at the cursor, so the earlier question has to be cleared first.
    search->clear();
    search->insert("hakediş nasıl");
    EXPECT_TRUE(findIn<QLabel>(centre, "helpEmpty")->isVisible());
    EXPECT_EQ(findIn<QLabel>(centre, "helpEmpty")->text(), "Sonuç bulunamadı.");

    // A blank question browses again; choosing a topic swaps the centre for the topic.
    search->setText("   ");
    EXPECT_EQ(rowTexts(centre->model()), browse);
    search->setText("pin");
    auto* list = findIn<QListView>(centre, "helpList");
    // Item views take their mouse events on the viewport, and visualRect() is in viewport
    // coordinates as well. Row 1 is the second match, as search results carry no heading rows.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(centre->model()->index(1)).center());
    // Both outcomes count as closed: already deleted, or hidden and waiting for deletion.
    EXPECT_TRUE(!centre || !centre->isVisible());
    auto* sheet = window.findChild<HelpTopicSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(findIn<QLabel>(sheet, "helpTopicTitle")->text(), "PIN'imi unuttum, ne yapmalıyım?");
    saveScreenShot(sheet, QStringLiteral("help_topic"));
}

struct DragCase {
    int top;     // where the card's top edge is dragged to, in a window 800 high
    int height;  // the card's height after the drag
};

class HelpCentreDragTest : public HelpSheetsTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(HelpCentreDragTest, HandleDragsTheCentreWithinItsBounds)
{
    const DragCase c = GetParam();
    QPointer<HelpCenterSheet> centre = HelpCenterSheet::showOver(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(centre));
    // The sheet spans the whole window height while the card starts at 600, so the drag is
    // measured on the card.
    ASSERT_EQ(centre->height(), 800);
    EXPECT_EQ(centre->card()->height(), 600);

    QWidget* handle = centre->handle();
    const QPoint grip = handle->rect().center();
    // The pointer holds the handle's centre, not the card's edge. Adding this distance to the
    // wanted top makes the edge, and not the pointer, land on c.top.
    const int gripBelowTop = handle->mapTo(centre->card(), grip).y();
    QMouseEvent press(QEvent::MouseButtonPress, grip, handle->mapToGlobal(grip), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(handle, &press);
    const QPoint to = centre->mapToGlobal(QPoint(grip.x(), c.top + gripBelowTop));
    // A move names no button of its own; the held left button is in the last argument but one.
    // Sending the events straight to the handle also allows positions outside the window, such as
    // top -50.
    QMouseEvent move(QEvent::MouseMove, handle->mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(handle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, handle->mapFromGlobal(to), to, Qt::LeftButton,
                        Qt::NoButton, {});
    QApplication::sendEvent(handle, &release);

    EXPECT_EQ(centre->card()->height(), c.height) << c.top;
    // QRect::bottom() is y + height - 1, so 799 means the card still touches the lower edge of the
    // 800 high window: only its top moves.
    EXPECT_EQ(centre->card()->geometry().bottom(), 799);
    // The drag ends with the release: a later move leaves the sheet where it is.
    QMouseEvent stray(QEvent::MouseMove, QPoint(grip.x(), 0), handle->mapToGlobal(QPoint(0, 0)),
                      Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(handle, &stray);
    EXPECT_EQ(centre->card()->height(), c.height);
    EXPECT_TRUE(centre->isVisible());
}

// The height is 800 - top, kept between 320 and 760. Top 100 gives 700 and 450 gives 350; top 0
// would give 800 and -50 would give 850, both cut to 760; top 700 would give 100, raised to 320.
INSTANTIATE_TEST_SUITE_P(Drags, HelpCentreDragTest,
                         ::testing::Values(DragCase{100, 700}, DragCase{450, 350}, DragCase{0, 760},
                                           DragCase{700, 320}, DragCase{-50, 760}));

TEST_F(HelpSheetsTest, TopicShowsItsStepsNumberedInOrder)
{
    const HelpTopic pin = topic("pin-kilidi-kur");
    // Never shown, as the labels can be read without it. Being a local, it is destroyed before its
    // parent window, which therefore doesn't try to delete it.
    HelpTopicSheet sheet(pin, &window);
    QStringList numbers;
    for (auto* label : sheet.findChildren<QLabel*>("helpStepNumber")) {
        numbers.append(label->text());
    }
    QStringList steps;
    for (auto* label : sheet.findChildren<QLabel*>("helpStepText")) {
        steps.append(label->text());
    }
    EXPECT_EQ(numbers, (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(steps, pin.steps);
    EXPECT_TRUE(steps.at(1).contains("\"Uygulama kilidi (PIN)\""));
}

// An empty label stands for a topic sheet without a button.
struct ButtonCase {
    const char* id;
    const char* label;
};

class HelpTopicButtonTest : public HelpSheetsTest,
                            public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(HelpTopicButtonTest, ButtonFollowsRouteAndHighlight)
{
    const ButtonCase c = GetParam();
    HelpTopicSheet sheet(topic(QString::fromLatin1(c.id)), &window);
    if (QString::fromUtf8(c.label).isEmpty()) {
        EXPECT_EQ(sheet.goButton(), nullptr);
    } else {
        ASSERT_NE(sheet.goButton(), nullptr);
        // The labels contain letters such as ö, so they are decoded as UTF-8; the ids are plain
        // ASCII.
        EXPECT_EQ(sheet.goButton()->text(), QString::fromUtf8(c.label));
    }
}

INSTANTIATE_TEST_SUITE_P(Topics, HelpTopicButtonTest,
                         ::testing::Values(ButtonCase{"pin-unuttum", ""},
                                           ButtonCase{"puantaj-gun-isaretle", "Ekrana Git"},
                                           ButtonCase{"guncelleme-kontrol", "Ekrana Git"},
                                           ButtonCase{"yeni-cari-ekle", "Bana Göster"},
                                           ButtonCase{"pin-kilidi-kur", "Bana Göster"}));

TEST_F(HelpSheetsTest, ButtonOpensTheScreenOrSaysWhereToFindIt)
{
    QStringList asked;
    bool reachable = true;
    // Both locals are captured by reference, so changing `reachable` below changes the answer
    // without registering again.
    SidebarBridge::registerHandler(&window, [&](const QString& id) {
        asked.append(id);
        return reachable;
    });
    QPointer<HelpTopicSheet> sheet =
        HelpTopicSheet::showOver(&window, topic("kasa-gelir-gider-gir"));
    sheet->goButton()->click();
    // Comparing the whole list also proves that one click asks just once.
    EXPECT_EQ(asked, QStringList{"kasa"});
    EXPECT_TRUE(!sheet || !sheet->isVisible());
    EXPECT_EQ(SnackBar::current(&window), nullptr);

    reachable = false;
    sheet = HelpTopicSheet::showOver(&window, topic("kasa-gelir-gider-gir"));
    sheet->goButton()->click();
    ASSERT_NE(SnackBar::current(&window), nullptr);
    EXPECT_EQ(SnackBar::current(&window)->text(), HelpTopicSheet::kUnreachableMessage);
}

}  // namespace
