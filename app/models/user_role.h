#pragma once

#include <QString>

// The role texts of user accounts and the rules on them. The older owner name "yonetici"
// counts as "patron" everywhere, so every owner test goes through normalize().
class UserRole {
public:
    static inline const QString patron = QStringLiteral("patron");
    static inline const QString projeMuduru = QStringLiteral("proje_muduru");
    static inline const QString sef = QStringLiteral("sef");
    static inline const QString personel = QStringLiteral("personel");
    static inline const QString legacyOwner = QStringLiteral("yonetici");

    static QString normalize(const QString& role);
    // "Patron", "Proje Müdürü", "Şef"; any other text is "Personel".
    static QString label(const QString& role);
    static bool isPatron(const QString& role);
};
