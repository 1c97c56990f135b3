/*
 * Gives every project status one colour and one place in a shared list, so that tiles, badges and
 * filter chips agree.
 */
#include "screens/projects/project_status_style.h"
#include "theme/material_shades.h"

namespace ProjectStatusStyle {

QColor color(ProjectStatus status)
{
    switch (status) {
    case ProjectStatus::aktif:
        return Shade::green800;
    case ProjectStatus::beklemede:
        return Shade::orange800;
    case ProjectStatus::tamamlandi:
        return Shade::blue800;
    case ProjectStatus::iptal:
        return Shade::red800;
    }
    // Reached only by a value outside the four cases, which then looks like aktif.
    return Shade::green800;
}

const QList<ProjectStatus>& all()
{
    static const QList<ProjectStatus> statuses{ProjectStatus::aktif, ProjectStatus::beklemede,
                                               ProjectStatus::tamamlandi, ProjectStatus::iptal};
    return statuses;
}

}  // namespace ProjectStatusStyle
