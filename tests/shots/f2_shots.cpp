// Pictures of the equipment, contract, waybill, leave, review, assigned-item and subcontractor
// screens and dialogs at a desktop's 1280×720, on fixed rows and a fixed clock, for comparing a
// change of their code pixel by pixel:
//   ORVANTA_SCREENSHOT_DIR=<folder> build/tests/orvanta_f2_shots --gtest_filter=<cases>
// The cases are those of orvanta_worker_area_shots and orvanta_screen_shots, taken in one run.
#include "shots/worker_area_shots.cpp"

// Every header of the second program is read here first, at file scope, so that its cases can
// be wrapped in a namespace of their own without taking a declaration into it.
#include <QApplication>
#include <QDateTime>

#include "models/alis_faturasi.h"
#include "models/alis_faturasi_kalemi.h"
#include "models/cek_senet.h"
#include "models/ekipman.h"
#include "models/irsaliye.h"
#include "models/project.h"
#include "models/satin_alma_talebi.h"
#include "models/sozlesme.h"
#include "models/vehicle.h"
#include "screens/ceksenet/cek_senet_screen.h"
#include "screens/ekipman/ekipman_editor.h"
#include "screens/ekipman/ekipman_list_screen.h"
#include "screens/filo/vehicle_editor.h"
#include "screens/filo/vehicles_screen.h"
#include "screens/irsaliye/irsaliye_editor.h"
#include "screens/irsaliye/irsaliyeler_screen.h"
#include "screens/purchasing/alis_faturalari_screen.h"
#include "screens/purchasing/alis_faturasi_kalemleri_screen.h"
#include "screens/purchasing/satin_alma_screen.h"
#include "screens/sozlesme/sozlesme_editor.h"
#include "screens/sozlesme/sozlesmeler_screen.h"
#include "widgets/record_table_model_base.h"
#include "widgets/selection_state.h"

namespace f2_trade_shots {
#include "shots/screen_shots.cpp"
}  // namespace f2_trade_shots
