#include <QLabel>
#include <QLineEdit>
#include <QListView>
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
#include "support/ui_test_environment.h"
#include "widgets/snack_bar.h"

namespace {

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
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override
    {
        SidebarBridge::unregisterHandler(&window);
        UiTestEnvironment::TearDown();
    }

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
    QPointer<HelpCenterSheet> centre = HelpCenterSheet::showOver(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(centre));
    saveScreenShot(centre, QStringLiteral("help_centre"));
    const QStringList browse = rowTexts(centre->model());
    EXPECT_EQ(browse.filter(QRegularExpression("^# ")).size(), 11);
    const qsizetype security = browse.indexOf("# Güvenlik");
    ASSERT_GE(security, 0);
    EXPECT_EQ(browse.mid(security, 4),
              (QStringList{"# Güvenlik", "Uygulamaya PIN kilidi nasıl kurulur?",
                           "PIN'imi unuttum, ne yapmalıyım?", "# Güncelleme"}));

    auto* search = findIn<QLineEdit>(centre, "helpSearch");
    QTest::keyClicks(search, "kilit");
    EXPECT_EQ(rowTexts(centre->model()), (QStringList{"Uygulamaya PIN kilidi nasıl kurulur?",
                                                      "PIN'imi unuttum, ne yapmalıyım?"}));
    search->clear();
    search->insert("hakediş nasıl");
    EXPECT_TRUE(findIn<QLabel>(centre, "helpEmpty")->isVisible());
    EXPECT_EQ(findIn<QLabel>(centre, "helpEmpty")->text(), "Sonuç bulunamadı.");

    // A blank question browses again; choosing a topic swaps the centre for the topic.
    search->setText("   ");
    EXPECT_EQ(rowTexts(centre->model()), browse);
    search->setText("pin");
    auto* list = findIn<QListView>(centre, "helpList");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(centre->model()->index(1)).center());
    EXPECT_TRUE(!centre || !centre->isVisible());
    auto* sheet = window.findChild<HelpTopicSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(findIn<QLabel>(sheet, "helpTopicTitle")->text(), "PIN'imi unuttum, ne yapmalıyım?");
    saveScreenShot(sheet, QStringLiteral("help_topic"));
}

TEST_F(HelpSheetsTest, TopicShowsItsStepsNumberedInOrder)
{
    const HelpTopic pin = topic("pin-kilidi-kur");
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
    SidebarBridge::registerHandler(&window, [&](const QString& id) {
        asked.append(id);
        return reachable;
    });
    QPointer<HelpTopicSheet> sheet =
        HelpTopicSheet::showOver(&window, topic("kasa-gelir-gider-gir"));
    sheet->goButton()->click();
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
