/*
 * Checks a person's document timeline on two levels: the model alone, fed with hand-built records,
 * and the whole screen, opened on stored data and judged partly by the pixels it paints. The model
 * tests read rows through roles and need no window. The screen tests go through openTimeline,
 * which loads the state, pushes the screen and waits for its loading to end, so that model and
 * list can be read straight afterwards. The drawing tests grab the list's viewport and sample
 * colours around the dot rectangle that the delegate reports.
 */
#include <QListView>

#include <gtest/gtest.h>

#include "screens/personal_docs/docs_fixture.h"
#include "screens/personal_docs/timeline_delegate.h"
#include "screens/personal_docs/timeline_model.h"
#include "screens/personal_docs/timeline_screen.h"
#include "support/url_recorder.h"

namespace {

// Local noon lies twelve hours from either midnight, so a small clock shift cannot move the moment
// into a neighbouring day.
qint64 at(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0)).toMSecsSinceEpoch();
}

// Takes the document's own date and its creation time separately, because the order of the
// timeline depends on which of the two is present. The fixed 2 is what the subtitle "2 sayfa"
// reads back.
DocumentRecord record(const QString& title, const QString& type, std::optional<qint64> date,
                      qint64 createdAt)
{
    DocumentRecord document(title, QStringLiteral("/yok.pdf"), type, QStringLiteral("x.pdf"),
                            QString(), 2, date);
    document.createdAt = createdAt;
    return document;
}

}  // namespace

TEST(TimelineModel, OldestFirstByDocumentDateElseCreationTime)
{
    TimelineModel model;
    // The dates that count are 1 May 2024 for "c", 3 February 2023 for "a", which has no date of
    // its own, and 9 September 2023 for "b", giving a, b, c. Sorting by creation time alone would
    // give b, a, c, so the data tells the two rules apart.
    model.setDocuments(
        {record(QStringLiteral("c"), QStringLiteral("Sözleşme"), at(2024, 5, 1), at(2026, 1, 1)),
         record(QStringLiteral("a"), QStringLiteral("Bordro"), std::nullopt, at(2023, 2, 3)),
         record(QStringLiteral("b"), QStringLiteral("Fatura"), at(2023, 9, 9), at(2022, 1, 1))});
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        rows.append(index.data().toString() + QStringLiteral(" ") +
                    index.data(TimelineModel::DateRole).toString());
    }
    // The titles "a", "b" and "c" do not appear: a row shows the type when it is a known one.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Bordro 03 Şub 2023"),
                                 QStringLiteral("Fatura 09 Eyl 2023"),
                                 QStringLiteral("Sözleşme 01 May 2024")}));
    // The rail joins neighbours only, so the first row has no line above it and the last has none
    // below.
    EXPECT_FALSE(model.index(0).data(TimelineModel::LineAboveRole).toBool());
    EXPECT_TRUE(model.index(0).data(TimelineModel::LineBelowRole).toBool());
    EXPECT_TRUE(model.index(1).data(TimelineModel::LineAboveRole).toBool());
    EXPECT_TRUE(model.index(1).data(TimelineModel::LineBelowRole).toBool());
    EXPECT_TRUE(model.index(2).data(TimelineModel::LineAboveRole).toBool());
    EXPECT_FALSE(model.index(2).data(TimelineModel::LineBelowRole).toBool());
    EXPECT_EQ(model.index(0).data(TimelineModel::SubtitleRole).toString(),
              QStringLiteral("2 sayfa"));
}

// The texts are UTF-8 bytes and go through fromUtf8, otherwise the Turkish letters would be
// misread. The label becomes part of the test's name, so it has to be unique and free of blanks.
struct TitleCase {
    const char* label;
    const char* type;
    const char* title;
    const char* shown;
};

class TimelineCardTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TimelineCardTitle, TypeOrForAnUnknownTypeTheTitle)
{
    const TitleCase& c = GetParam();
    EXPECT_EQ(TimelineModel::cardTitle(
                  record(QString::fromUtf8(c.title), QString::fromUtf8(c.type), std::nullopt, 0)),
              QString::fromUtf8(c.shown));
}

// "Belirsiz" stands for an unknown type. The fallback runs from the type to the title and, when
// that is empty too, to the fixed word "Belge".
INSTANTIATE_TEST_SUITE_P(
    Cases, TimelineCardTitle,
    ::testing::Values(TitleCase{"knownType", "İSG Eğitimi", "Sertifika", "İSG Eğitimi"},
                      TitleCase{"unknownWithTitle", "Belirsiz", "Ehliyet", "Ehliyet"},
                      TitleCase{"unknownWithoutTitle", "Belirsiz", "", "Belge"}),
    [](const auto& info) { return std::string(info.param.label); });

class TimelineScreenTest : public DocsFixture {
protected:
    // The ASSERT inside needs a function that returns void, so the screen is handed over through
    // the member instead of a return value.
    void openTimeline(const Employee& person)
    {
        QCoro::waitFor(state->load());
        timeline = new TimelineScreen(*state, person);
        push(timeline);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !timeline->isLoading(); }));
    }

    QPointer<TimelineScreen> timeline;
};

TEST_F(TimelineScreenTest, ASingleDocumentIsADotWithoutLinesAndATapOpensIt)
{
    Employee person = addPerson(QStringLiteral("Ali Veli"));
    // The colour is set on the local copy after the person was added, so the dot must take it from
    // the Employee given to the screen. Read as alpha, red, green and blue bytes, 0xFF00AA00 is
    // the opaque green expected below.
    person.color = qint64(0xFF00AA00);
    const DocumentRecord document =
        addDocument(person, QStringLiteral("Ehliyet"), QStringLiteral("Belirsiz"));
    openTimeline(person);
    ASSERT_EQ(timeline->model()->rowCount(), 1);
    const QModelIndex only = timeline->model()->index(0);
    EXPECT_EQ(only.data().toString(), QStringLiteral("Ehliyet"));

    // Drawn: the dot in the person's colour, nothing of the rail above or below it.
    const QRect row = timeline->list()->visualRect(only);
    // visualRect answers in viewport coordinates, so the viewport is grabbed and not the list with
    // its frame; the row's positions then fit the picture.
    const QImage picture = timeline->list()->viewport()->grab().toImage();
    const QRect dot = TimelineDelegate::dotRect(row);
    EXPECT_EQ(picture.pixelColor(dot.center()), QColor(0x00, 0xAA, 0x00));
    // Both samples lie on the dot's vertical axis, two pixels inside the row's edges, where a rail
    // would pass. The background is taken from the left corner of the same row.
    const QColor above = picture.pixelColor(dot.center().x(), row.top() + 2);
    const QColor below = picture.pixelColor(dot.center().x(), row.bottom() - 2);
    const QColor background = picture.pixelColor(row.left() + 2, row.top() + 2);
    EXPECT_EQ(above, background);
    EXPECT_EQ(below, background);

    // The recorder has to exist before the click, or the opened address would be missed.
    UrlRecorder urls;
    QTest::mouseClick(timeline->list()->viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !urls.urls().isEmpty(); }));
    EXPECT_EQ(urls.urls().first().toLocalFile(), document.filePath);
}

TEST_F(TimelineScreenTest, NoDocumentsSaysSo)
{
    openTimeline(addPerson(QStringLiteral("Ali Veli")));
    auto* empty = timeline->findChild<QLabel*>(QStringLiteral("timelineEmpty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), QStringLiteral("Belge yok."));
}

TEST_F(TimelineScreenTest, RowsBetweenOthersAreJoinedOnTheRail)
{
    const Employee person = addPerson(QStringLiteral("Ali Veli"));
    // Three documents give row 1 a neighbour on both sides. Which title lands there does not
    // matter, since only the drawing is checked.
    for (const char* title : {"Bir", "İki", "Üç"}) {
        addDocument(person, QString::fromUtf8(title), QStringLiteral("Belirsiz"));
    }
    openTimeline(person);
    ASSERT_EQ(timeline->model()->rowCount(), 3);
    keepPicture("timeline.png");
    const QModelIndex middle = timeline->model()->index(1);
    const QRect row = timeline->list()->visualRect(middle);
    const QImage picture = timeline->list()->viewport()->grab().toImage();
    const QRect dot = TimelineDelegate::dotRect(row);
    const QColor background = picture.pixelColor(row.left() + 2, row.top() + 2);
    // These are the sample points of the single-document test, with the opposite expectation.
    EXPECT_NE(picture.pixelColor(dot.center().x(), row.top() + 2), background);
    EXPECT_NE(picture.pixelColor(dot.center().x(), row.bottom() - 2), background);
}
