/*
 * Runs HttpHead::parse over two tables of request heads, given as text without the blank line that
 * ends a head on the wire. Heads in the first table must parse, and five of their properties are
 * compared; those in the second must throw an HttpError with status 400 and the exact Turkish
 * reason. A new case is one more row in the matching table, whose name field becomes part of the
 * test's name.
 */
#include <gtest/gtest.h>

#include "server/http_error.h"
#include "server/http_head.h"

namespace {

// One head that must parse, with the values expected from it. The name may hold only letters,
// digits and underscores and must be unique in its table, because GoogleTest builds the test name
// from it.
struct GoodHead {
    const char* name;
    QByteArray text;
    QByteArray method;
    QByteArray path;
    // Empty when the head declares no Content-Length, which is different from a declared length of
    // 0.
    std::optional<qint64> length;
    bool chunked;
    bool keepAlive;
};

// One head that must be refused. The error is UTF-8 text and is compared whole, so rewording a
// message in the parser means changing it here too.
struct BadHead {
    const char* name;
    QByteArray text;
    const char* error;
};

}  // namespace

class HttpHeadGoodTest : public ::testing::TestWithParam<GoodHead> {};

// Uses EXPECT throughout, so one run shows every property that differs for a head.
TEST_P(HttpHeadGoodTest, ReadsWhatTheHeadSays)
{
    const GoodHead& c = GetParam();
    const HttpHead head = HttpHead::parse(c.text);
    EXPECT_EQ(head.method, c.method);
    EXPECT_EQ(head.path(), c.path);
    EXPECT_EQ(head.contentLength, c.length);
    EXPECT_EQ(head.chunked, c.chunked);
    EXPECT_EQ(head.keepAlive, c.keepAlive);
}

INSTANTIATE_TEST_SUITE_P(
    Heads, HttpHeadGoodTest,
    ::testing::Values(
        GoodHead{"Plain", "GET /tasks HTTP/1.1\r\nHost: ofis", "GET", "/tasks", {}, false, true},
        GoodHead{
            "QueryDropped", "GET /health?x=1&y=/z HTTP/1.1", "GET", "/health", {}, false, true},
        GoodHead{"AbsoluteForm",
                 "GET http://ofis:8080/cash/books?a HTTP/1.1",
                 "GET",
                 "/cash/books",
                 {},
                 false,
                 true},
        GoodHead{"BareLineFeeds", "POST /tasks HTTP/1.1\nContent-Length: 12", "POST", "/tasks", 12,
                 false, true},
        GoodHead{"SameLengthTwice",
                 "POST /tasks HTTP/1.1\r\nContent-Length: 7\r\ncontent-length: 7", "POST", "/tasks",
                 7, false, true},
        GoodHead{"SameLengthAsAList", "POST /tasks HTTP/1.1\r\nContent-Length: 7, 7", "POST",
                 "/tasks", 7, false, true},
        GoodHead{"Chunked",
                 "POST /tasks HTTP/1.1\r\nTransfer-Encoding: Chunked",
                 "POST",
                 "/tasks",
                 {},
                 true,
                 true},
        GoodHead{"Close",
                 "GET / HTTP/1.1\r\nConnection: keep-alive, close",
                 "GET",
                 "/",
                 {},
                 false,
                 false},
        GoodHead{"OldVersionCloses", "GET / HTTP/1.0", "GET", "/", {}, false, false},
        GoodHead{"OldVersionKeptAlive",
                 "GET / HTTP/1.0\r\nConnection: Keep-Alive",
                 "GET",
                 "/",
                 {},
                 false,
                 true},
        GoodHead{"BlanksAroundAValue",
                 "GET / HTTP/1.1\r\nX-Not:  \t a b \t",
                 "GET",
                 "/",
                 {},
                 false,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

class HttpHeadBadTest : public ::testing::TestWithParam<BadHead> {};

// FAIL() records the failure and returns, so a head that parses cannot pass unnoticed. Only
// HttpError is caught; an exception of another type also fails the test.
TEST_P(HttpHeadBadTest, IsRefusedWith400AndItsReason)
{
    const BadHead& c = GetParam();
    try {
        HttpHead::parse(c.text);
        FAIL() << "accepted";
    } catch (const HttpError& refusal) {
        EXPECT_EQ(refusal.status(), 400);
        EXPECT_EQ(refusal.text(), QString::fromUtf8(c.error));
    }
}

// Differing lengths are tried in both orders, so neither taking the first nor taking the last
// would pass. Digits alone make a length: "+5", an empty value and twenty nines, which exceed 64
// bits, are refused. Chunked is refused beside a length, after another coding, and in HTTP/1.0.
// The control character row passes its size of 23 bytes explicitly: 14 for the request line, 2 for
// the line end, 6 for "X-A: 1" and 1 for the control byte.
INSTANTIATE_TEST_SUITE_P(
    Heads, HttpHeadBadTest,
    ::testing::Values(
        BadHead{"Garbage", "HELLO", "Geçersiz istek satırı"},
        BadHead{"NoVersion", "GET /health", "Geçersiz istek satırı"},
        BadHead{"TwoBlanks", "GET  /health HTTP/1.1", "Geçersiz istek satırı"},
        BadHead{"NotAPath", "GET health HTTP/1.1", "Geçersiz istek hedefi"},
        BadHead{"Authority", "CONNECT ofis:443 HTTP/1.1", "Geçersiz istek hedefi"},
        BadHead{"OtherVersion", "GET / HTTP/2.0", "Desteklenmeyen HTTP sürümü"},
        BadHead{"BlankBeforeColon", "GET / HTTP/1.1\r\nHost : ofis", "Geçersiz başlık satırı"},
        BadHead{"NoColon", "GET / HTTP/1.1\r\nHost", "Geçersiz başlık satırı"},
        BadHead{"Folded", "GET / HTTP/1.1\r\nX-A: 1\r\n 2", "Geçersiz başlık satırı"},
        BadHead{"ControlInValue", QByteArray("GET / HTTP/1.1\r\nX-A: 1\x01", 23),
                "Geçersiz başlık satırı"},
        BadHead{"CarriageReturnInside", "GET / HTTP/1.1\r\nX-A: 1\r2", "Geçersiz başlık satırı"},
        BadHead{"TwoLengths", "POST / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 41",
                "Çelişen Content-Length başlıkları"},
        BadHead{"TwoLengthsTheOtherWay",
                "POST / HTTP/1.1\r\nContent-Length: 41\r\nContent-Length: 5",
                "Çelişen Content-Length başlıkları"},
        BadHead{"TwoLengthsInAList", "POST / HTTP/1.1\r\nContent-Length: 5, 41",
                "Çelişen Content-Length başlıkları"},
        BadHead{"SignedLength", "POST / HTTP/1.1\r\nContent-Length: +5", "Geçersiz Content-Length"},
        BadHead{"EmptyLength", "POST / HTTP/1.1\r\nContent-Length: ", "Geçersiz Content-Length"},
        BadHead{"HugeLength", "POST / HTTP/1.1\r\nContent-Length: 99999999999999999999",
                "Geçersiz Content-Length"},
        BadHead{"LengthAndChunks",
                "POST / HTTP/1.1\r\nContent-Length: 5\r\nTransfer-Encoding: chunked",
                "İstek gövdesi hem uzunlukla hem parçalarla bildirilmiş"},
        BadHead{"OtherCoding", "POST / HTTP/1.1\r\nTransfer-Encoding: gzip, chunked",
                "Desteklenmeyen aktarım kodlaması"},
        BadHead{"ChunksInOldVersion", "POST / HTTP/1.0\r\nTransfer-Encoding: chunked",
                "Desteklenmeyen aktarım kodlaması"}),
    [](const auto& info) { return std::string(info.param.name); });
