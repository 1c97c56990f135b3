/*
 * Sends task, person and cash book texts that lie at, below or past their TextLimits to the
 * running server. Each test walks a table of TextCase rows against one database, so a row sees
 * what earlier rows stored. Refused rows are therefore judged by an unchanged list, and accepted
 * ones by searching the list for a record with the sent fields. SetUp stores one task beforehand,
 * which gives the PUT rows an id to change.
 */
#include <QJsonArray>

#include <gtest/gtest.h>

#include "models/text_limits.h"
#include "server/server_fixture.h"

namespace {

// Turkish letters, so that the limit is seen to count characters and not UTF-8 bytes.
QString typed(qsizetype count)
{
    // The letter is one UTF-16 unit but two UTF-8 bytes: typed(300) counts 300 characters and
    // takes 600 bytes, so a limit measured in bytes would refuse it.
    return QString(count, QChar(u'ş'));
}

// The limits stand here as digits, while the cases measure their texts by the TextLimits
// constants; a changed limit has to be followed up in both.
const QString kTitleTooLong = QStringLiteral("Başlık çok uzun (en fazla 300 karakter)");
const QString kTextTooLong = QStringLiteral("Metin çok uzun (en fazla 50000 karakter)");

struct TextCase {
    const char* name;
    QByteArray method;
    QString path;  // "%1" stands for the stored task's id
    QString list;  // where the record would be seen
    QJsonObject body;
    QString error;  // empty: taken
};

}  // namespace

class RequestTextLimitsTest : public ServerFixture {
protected:
    void SetUp() override
    {
        // Has to come first, since it starts the server and makes the client that the login and
        // the POST use.
        ServerFixture::SetUp();
        token = loginAs(QStringLiteral("patron"), QStringLiteral("patron"));
        const auto created = client().call("POST", QStringLiteral("/tasks"), token,
                                           {{"title", "Teklif hazırla"}, {"due", 9}});
        ASSERT_EQ(created.status, 200) << created.body.constData();
        taskId = created.object()["id"].toInteger();
    }

    ServerClient::Result send(const TextCase& c)
    {
        // The path is copied because replace works in place and the case is const. Unlike arg,
        // replace accepts a path without "%1" silently.
        return client().call(c.method,
                             QString(c.path).replace(QStringLiteral("%1"), QString::number(taskId)),
                             token, c.body);
    }
    QJsonArray list(const TextCase& c) { return client().get(c.list, token).array(); }

    QString token;
    qint64 taskId = 0;
};

TEST_F(RequestTextLimitsTest, ATextPastItsFieldsLimitIsRefusedWithNothingStored)
{
    // The first row has 10 * 1024 * 1024 = 10485760 characters and must get the same 400 as a
    // single character too many. The aliases row holds two lines, one of 4 characters and one of
    // exactly kNote; each would fit alone, so its refusal shows that the limit covers the whole
    // field.
    const TextCase cases[] = {
        {"a 10 MiB task title",
         "POST",
         "/tasks",
         "/tasks",
         {{"title", QString(10 * 1024 * 1024, QLatin1Char('x'))}, {"due", 9}},
         kTitleTooLong},
        {"a new title one past the limit",
         "POST",
         "/tasks",
         "/tasks",
         {{"title", typed(TextLimits::kName + 1)}, {"due", 9}},
         kTitleTooLong},
        {"a changed title one past the limit",
         "PUT",
         "/tasks/%1",
         "/tasks",
         {{"title", typed(TextLimits::kName + 1)}, {"due", 9}},
         kTitleTooLong},
        {"a note one past the limit",
         "POST",
         "/tasks",
         "/tasks",
         {{"title", "Teklif"}, {"note", typed(TextLimits::kNote + 1)}},
         kTextTooLong},
        {"a person's name",
         "POST",
         "/employees",
         "/employees",
         {{"fullName", typed(TextLimits::kName + 1)}},
         QStringLiteral("Ad soyad çok uzun (en fazla 300 karakter)")},
        {"a person's aliases",
         "POST",
         "/employees",
         "/employees",
         {{"fullName", "Mehmet Yılmaz"},
          {"aliases", QString(QStringLiteral("Memo\n") + typed(TextLimits::kNote))}},
         kTextTooLong},
        {"a cash book's name",
         "POST",
         "/cash/books",
         "/cash/books",
         {{"name", typed(TextLimits::kName + 1)}},
         QStringLiteral("Ad çok uzun (en fazla 300 karakter)")},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Holds the task from SetUp with its title, so a refused PUT that still changed it would
        // show up just like a refused POST that added a record.
        const QJsonArray before = list(c);
        const auto answer = send(c);
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(answer.error(), c.error);
        EXPECT_EQ(list(c), before);
    }
}

TEST_F(RequestTextLimitsTest, TextsUpToTheirLimitsAreTaken)
{
    // In the changed title, "Teklif " has 7 characters and is followed by kName - 7 letters, which
    // lands exactly on the limit.
    const TextCase cases[] = {
        {"a task of everyday length",
         "POST",
         "/tasks",
         "/tasks",
         {{"title", "Malzeme siparişi"}, {"note", "Çimento 40 torba"}},
         {}},
        {"a task title and note at their limits",
         "POST",
         "/tasks",
         "/tasks",
         {{"title", typed(TextLimits::kName)}, {"note", typed(TextLimits::kNote)}},
         {}},
        {"a changed title at the limit",
         "PUT",
         "/tasks/%1",
         "/tasks",
         {{"title", QString(QStringLiteral("Teklif ") + typed(TextLimits::kName - 7))}, {"due", 9}},
         {}},
        {"a person's name at the limit",
         "POST",
         "/employees",
         "/employees",
         {{"fullName", typed(TextLimits::kName)}, {"aliases", "Memo\nM. Yılmaz"}},
         {}},
        {"a cash book's name at the limit",
         "POST",
         "/cash/books",
         "/cash/books",
         {{"name", typed(TextLimits::kName)}},
         {}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = send(c);
        // Ends the test at the first refusal, because the search below means nothing without a
        // stored record.
        ASSERT_EQ(answer.status, 200) << answer.body.constData();
        // The stored record carries every text as it was sent.
        bool found = false;
        // Searched and not indexed, since the task from SetUp and the records of earlier rows are
        // in the lists too.
        for (const QJsonValue& stored : list(c)) {
            bool same = true;
            for (auto field = c.body.begin(); field != c.body.end(); ++field) {
                // Only sent fields are compared, so values the server adds, such as the id, do not
                // matter. A key the record lacks reads as undefined and equals no sent value.
                same = same && stored[field.key()] == field.value();
            }
            found = found || same;
        }
        EXPECT_TRUE(found);
    }
}
