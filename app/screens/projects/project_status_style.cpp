#include "screens/projects/project_status_style.h"

namespace ProjectStatusStyle {

QColor color(ProjectStatus status)
{
    switch (status) {
    case ProjectStatus::aktif:
        return QColor::fromRgba(0xFF2E7D32);
    case ProjectStatus::beklemede:
        return QColor::fromRgba(0xFFEF6C00);
    case ProjectStatus::tamamlandi:
        return QColor::fromRgba(0xFF1565C0);
    case ProjectStatus::iptal:
        return QColor::fromRgba(0xFFC62828);
    }
    return QColor::fromRgba(0xFF2E7D32);
}

const QList<ProjectStatus>& all()
{
    static const QList<ProjectStatus> statuses{ProjectStatus::aktif, ProjectStatus::beklemede,
                                               ProjectStatus::tamamlandi, ProjectStatus::iptal};
    return statuses;
}

}  // namespace ProjectStatusStyle
