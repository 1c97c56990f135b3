#include "screens/taseron/taseron_style.h"

#include "screens/persons/worker_rows.h"

namespace TaseronStyle {

QColor papersColor(bool complete)
{
    return complete ? QColor(0x38, 0x8E, 0x3C) : WorkerRows::kRed;
}

}  // namespace TaseronStyle
