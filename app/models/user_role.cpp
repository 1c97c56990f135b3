/*
 * Reduces role texts to their current form, then labels and tests them, so "yonetici" is labelled
 * "Patron" and passes isPatron.
 */
#include "models/user_role.h"

QString UserRole::normalize(const QString& role)
{
    // The comparison is exact and case-sensitive; other texts come back unchanged.
    return role == legacyOwner ? patron : role;
}

QString UserRole::label(const QString& role)
{
    const QString normalized = normalize(role);
    if (normalized == patron) return QStringLiteral("Patron");
    if (normalized == projeMuduru) return QStringLiteral("Proje Müdürü");
    if (normalized == sef) return QStringLiteral("Şef");
    return QStringLiteral("Personel");
}

bool UserRole::isPatron(const QString& role)
{
    return normalize(role) == patron;
}
