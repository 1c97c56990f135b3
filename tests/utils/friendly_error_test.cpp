#include <gtest/gtest.h>

#include <stdexcept>

#include "utils/app_error.h"
#include "utils/friendly_error.h"

TEST(FriendlyError, StripsOneKnownPrefix)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"Exception: Kasa bulunamadı.", "Kasa bulunamadı."},
        {"FormatException: Dosya okunamadı.", "Dosya okunamadı."},
        {"StateError: Depo ayarlanmadı.", "Depo ayarlanmadı."},
        {"Exception: FormatException: iç içe", "FormatException: iç içe"},
        {"TypeError: alan eksik", "TypeError: alan eksik"},
        {"HttpException: Exception: x", "HttpException: Exception: x"},
        {"Sunucuya ulaşılamadı (503)", "Sunucuya ulaşılamadı (503)"},
        {"Exception:bitişik", "Exception:bitişik"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(friendlyError(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
    }
}

TEST(FriendlyError, UsesTheTextFormOfEachErrorKind)
{
    EXPECT_EQ(friendlyError(AppError(QStringLiteral("Kayıt silinemedi."))),
              QStringLiteral("Kayıt silinemedi."));
    EXPECT_EQ(friendlyError(FormatError(QStringLiteral("Bozuk dosya."))),
              QStringLiteral("Bozuk dosya."));
    EXPECT_EQ(friendlyError(StateError(QStringLiteral("Bağlantı yok."))),
              QStringLiteral("Bağlantı yok."));
    EXPECT_EQ(friendlyError(RecordTypeError(QStringLiteral("id eksik"))),
              QStringLiteral("TypeError: id eksik"));
    EXPECT_EQ(friendlyError(DatabaseError(QStringLiteral("disk I/O error"), 10)),
              QStringLiteral("DatabaseException: disk I/O error"));
    EXPECT_EQ(friendlyError(std::runtime_error("Exception: düz")), QStringLiteral("düz"));

    std::exception_ptr caught;
    try {
        throw StateError(QStringLiteral("Oturum kapandı."));
    } catch (...) {
        caught = std::current_exception();
    }
    EXPECT_EQ(friendlyError(caught), QStringLiteral("Oturum kapandı."));
    try {
        throw 42;
    } catch (...) {
        caught = std::current_exception();
    }
    EXPECT_EQ(friendlyError(caught), QStringLiteral("Beklenmeyen bir hata oluştu."));
}

TEST(FriendlyErrorTest, TheFullTextKeepsTheKind)
{
    const auto caught = [](auto thrower) {
        try {
            thrower();
        } catch (...) {
            return std::current_exception();
        }
        return std::exception_ptr();
    };
    EXPECT_EQ(fullErrorText(caught([] { throw AppError(QStringLiteral("Erişim yok (403)")); })),
              QStringLiteral("Exception: Erişim yok (403)"));
    EXPECT_EQ(fullErrorText(caught([] { throw std::runtime_error("disk dolu"); })),
              QStringLiteral("disk dolu"));
    EXPECT_EQ(fullErrorText(caught([] { throw 42; })),
              QStringLiteral("Beklenmeyen bir hata oluştu."));
}
