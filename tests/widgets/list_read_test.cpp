#include <QLabel>
#include <QPointer>

#include <chrono>
#include <functional>
#include <optional>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoroTimer>

#include "support/ui_test_environment.h"
#include "utils/app_error.h"
#include "widgets/empty_state.h"
#include "widgets/list_read.h"
#include "widgets/loading_stack.h"
#include "widgets/snack_bar.h"

namespace {

// A read that ends with `rows`, or with `failure` when it is set; after a short wait if asked.
QCoro::Task<QStringList> readOf(QStringList rows, std::exception_ptr failure, bool waits)
{
    if (waits) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return rows;
}

class ListReadTest : public UiTestEnvironment {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        window.resize(400, 300);
        page = new QWidget(&window);
        body = new LoadingStack(page);
        content = new QWidget(body);
        content->setObjectName(QStringLiteral("listContent"));
        body->addWidget(content);
        window.show();
    }

    // Runs one read of `read` into the page as a list page does, then shows its state.
    bool readInto(ListRead* read, QCoro::Task<QStringList> task)
    {
        const bool shown =
            QCoro::waitFor(read->run(QPointer<QWidget>(page), std::move(task),
                                     [this](QStringList rows) { filled = std::move(rows); }));
        if (shown) {
            read->showState(content);
        }
        return shown;
    }
    QString currentName() const { return body->currentWidget()->objectName(); }
    QStringList failureTexts() const
    {
        QStringList texts;
        for (const QLabel* label : body->currentWidget()->findChildren<QLabel*>()) {
            texts.append(label->text());
        }
        return texts;
    }

    QWidget window;
    QPointer<QWidget> page;
    LoadingStack* body = nullptr;
    QWidget* content = nullptr;
    std::optional<QStringList> filled;
};

TEST_F(ListReadTest, EachReadShowsItsRowsOrItsFailureAndAFailureKeepsTheRows)
{
    const auto refused = std::make_exception_ptr(AppError(QStringLiteral("Erişim yok (403)")));
    const auto locked =
        std::make_exception_ptr(DatabaseError(QStringLiteral("database is locked"), SQLITE_BUSY));
    struct Case {
        const char* label;
        ListRead::Wording wording;
        QString title;
        QString refusedText;
        QString lockedText;
    };
    const QString busy =
        QStringLiteral("Veritabanı dosyası şu anda kullanımda; biraz sonra yeniden deneyin.");
    const Case cases[] = {
        {"sentence", ListRead::Wording::sentence, QStringLiteral("Erişilemedi"),
         QStringLiteral("Erişim yok (403)"), busy},
        {"with its kind", ListRead::Wording::withKind, QStringLiteral("Erişilemedi"),
         QStringLiteral("Exception: Erişim yok (403)"),
         QStringLiteral("DatabaseException: database is locked")},
        {"own title", ListRead::Wording::sentence, QStringLiteral("Ekip okunamadı"),
         QStringLiteral("Erişim yok (403)"), busy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        filled.reset();
        auto* read = new ListRead(body, QStringLiteral("lock"), QStringLiteral("listError"),
                                  c.wording, c.title);
        read->showState(content);
        EXPECT_TRUE(read->isLoading());
        EXPECT_EQ(currentName(), QStringLiteral("loadingPage"));

        // The first read fails: no rows, the failure's page with its text.
        EXPECT_TRUE(readInto(read, readOf({}, refused, false)));
        EXPECT_FALSE(read->isLoading());
        EXPECT_FALSE(filled.has_value());
        EXPECT_EQ(read->errorText(), c.refusedText);
        EXPECT_EQ(currentName(), QStringLiteral("listError"));
        EXPECT_TRUE(failureTexts().contains(c.title));
        EXPECT_TRUE(failureTexts().contains(c.refusedText));

        // The next one succeeds: the rows and the content.
        EXPECT_TRUE(readInto(read, readOf({"a", "b"}, nullptr, true)));
        EXPECT_EQ(filled, (QStringList{"a", "b"}));
        EXPECT_TRUE(read->errorText().isEmpty());
        EXPECT_FALSE(body->hasFailed());
        EXPECT_EQ(body->currentWidget(), content);

        // A later failure leaves the rows as they were and shows its own text.
        filled.reset();
        EXPECT_TRUE(readInto(read, readOf({"c"}, locked, true)));
        EXPECT_FALSE(filled.has_value());
        EXPECT_EQ(read->errorText(), c.lockedText);
        EXPECT_EQ(currentName(), QStringLiteral("listError"));
        EXPECT_TRUE(failureTexts().contains(c.lockedText));
        EXPECT_TRUE(failureTexts().contains(c.title));
        EXPECT_EQ(body->findChildren<EmptyState*>(QStringLiteral("listError")).size(), 1);

        body->clearFailure();
        delete read;
    }
}

TEST_F(ListReadTest, UnderALaterSnackOnlyTheFirstFailureTakesThePage)
{
    const auto refused = std::make_exception_ptr(AppError(QStringLiteral("Erişim yok (403)")));
    const auto locked =
        std::make_exception_ptr(DatabaseError(QStringLiteral("database is locked"), SQLITE_BUSY));
    const QString busy =
        QStringLiteral("Veritabanı dosyası şu anda kullanımda; biraz sonra yeniden deneyin.");
    const auto snack = [this] {
        const SnackBar* bar = SnackBar::current(page);
        return bar ? bar->text() : QString();
    };
    auto* read = new ListRead(body, QStringLiteral("cloud_off"), QStringLiteral("listError"),
                              ListRead::Wording::sentence, QStringLiteral("Erişilemedi"),
                              ListRead::Later::snack);

    // The first read's failure takes the page, with no snack.
    EXPECT_TRUE(readInto(read, readOf({}, refused, false)));
    EXPECT_EQ(currentName(), QStringLiteral("listError"));
    EXPECT_EQ(read->errorText(), QStringLiteral("Erişim yok (403)"));
    EXPECT_TRUE(snack().isEmpty());

    // A second failure leaves that page and its text, and shows as a snack.
    EXPECT_TRUE(readInto(read, readOf({}, locked, true)));
    EXPECT_EQ(currentName(), QStringLiteral("listError"));
    EXPECT_EQ(read->errorText(), QStringLiteral("Erişim yok (403)"));
    EXPECT_TRUE(failureTexts().contains(QStringLiteral("Erişim yok (403)")));
    EXPECT_EQ(snack(), busy);
    SnackBar::current(page)->dismiss();

    EXPECT_TRUE(readInto(read, readOf({"a", "b"}, nullptr, true)));
    EXPECT_EQ(filled, (QStringList{"a", "b"}));
    EXPECT_EQ(body->currentWidget(), content);

    // A failure after rows were shown keeps them and their page.
    filled.reset();
    EXPECT_TRUE(readInto(read, readOf({"c"}, refused, true)));
    EXPECT_FALSE(filled.has_value());
    EXPECT_EQ(body->currentWidget(), content);
    EXPECT_FALSE(body->hasFailed());
    EXPECT_TRUE(read->errorText().isEmpty());
    EXPECT_EQ(snack(), QStringLiteral("Erişim yok (403)"));
}

TEST_F(ListReadTest, APageGoneOrHiddenWhenTheReadEndsIsLeftAsItWas)
{
    struct Case {
        const char* label;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"hidden", [this] { window.hide(); }},
        // The read and the stack go with the page.
        {"closed", [this] { delete page; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        window.show();
        filled.reset();
        auto* read =
            new ListRead(body, QStringLiteral("error_outline"), QStringLiteral("listError"));
        QCoro::Task<bool> running =
            read->run(QPointer<QWidget>(page), readOf({"a"}, nullptr, true),
                      [this](QStringList rows) { filled = std::move(rows); });
        c.leave();
        EXPECT_FALSE(QCoro::waitFor(std::move(running)));
        EXPECT_FALSE(filled.has_value());
        if (page) {
            EXPECT_TRUE(read->isLoading());
            EXPECT_FALSE(body->hasFailed());
        }
    }
}

}  // namespace
