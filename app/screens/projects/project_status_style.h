#pragma once

#include <QColor>
#include <QList>

#include "models/project.h"

// How a project's status looks wherever it is shown: its label and colour.
namespace ProjectStatusStyle {

QColor color(ProjectStatus status);
// The statuses in their stored order, for chips and choices.
const QList<ProjectStatus>& all();

}  // namespace ProjectStatusStyle
