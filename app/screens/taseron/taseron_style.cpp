/*
 * Keeps the one choice of colour that dots and badges for papers share.
 */
#include "screens/taseron/taseron_style.h"

#include "theme/material_shades.h"
#include "widgets/worker_rows.h"

namespace TaseronStyle {

QColor papersColor(bool complete)
{
    return complete ? Shade::green700 : WorkerRows::kRed;
}

}  // namespace TaseronStyle
