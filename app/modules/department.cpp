/*
 * Turns a stored department text into its Turkish label by exact, case-sensitive comparison; "IK"
 * therefore comes back as "IK".
 */
#include "modules/department.h"

QString Department::label(const QString& department)
{
    if (department == muhasebe) return QStringLiteral("Muhasebe");
    if (department == ik) return QStringLiteral("İK");
    if (department == santiye) return QStringLiteral("Saha");
    if (department == isg) return QStringLiteral("İSG");
    if (department == satinalma) return QStringLiteral("Satın Alma");
    return department;
}
