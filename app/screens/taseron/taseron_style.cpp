#include "screens/taseron/taseron_style.h"

#include "screens/persons/worker_rows.h"
#include "theme/material_shades.h"

namespace TaseronStyle {

QColor papersColor(bool complete)
{
    return complete ? Shade::green700 : WorkerRows::kRed;
}

}  // namespace TaseronStyle
