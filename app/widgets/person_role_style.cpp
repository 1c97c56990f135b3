/*
 * Turns a role's stored text into its label, colour and badge style, with the list and labels
 * taken from Employee and the colours kept here.
 */
#include "widgets/person_role_style.h"

#include "models/employee.h"

const QStringList& PersonRoleStyle::roles()
{
    return Employee::roles();
}

QString PersonRoleStyle::label(const QString& role)
{
    return Employee::roleLabel(role);
}

QColor PersonRoleStyle::color(const QString& role)
{
    if (role == QLatin1String("musteri")) {
        return QColor(0xFF185FA5);
    }
    if (role == QLatin1String("tedarikci")) {
        return QColor(0xFF854F0B);
    }
    if (role == QLatin1String("diger")) {
        return QColor(0xFF5F5E5A);
    }
    // Any other text, an empty one included, gets this green.
    return QColor(0xFF0F6E56);
}

QString PersonRoleStyle::badgeStyleSheet(const QString& role)
{
    const QColor c = color(role);
    // "musteri" gives the text #185fa5 on rgba(24, 95, 165, 36), and 36 of 255 is about 14 %.
    return QStringLiteral(
               "color: %1; background: rgba(%2, %3, %4, 36); border-radius: 6px; "
               "padding: 2px 8px; font-size: 11pt; font-weight: 600;")
        .arg(c.name())
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue());
}
