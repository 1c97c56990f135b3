// Pictures of the quotes, purchasing, approvals, analytics and report templates' pages at
// 1280×720, for comparing them before and after a change of how they are built. Run as
//   ORVANTA_SCREENSHOT_DIR=<folder> build/tests/orvanta_a2_shots
// Not a test of behaviour: the cases are those of the programs of these areas, gathered so that
// one run takes every picture of them.

// Every header the gathered programs use is read here first, so that their own reads of them
// inside the namespaces below are skipped.
#include "db/database_helper.h"
#include "engine/document_processor.h"
#include "models/alis_faturasi.h"
#include "models/alis_faturasi_kalemi.h"
#include "models/cari_hareket.h"
#include "models/cash_book.h"
#include "models/cash_entry.h"
#include "models/cek_senet.h"
#include "models/document_record.h"
#include "models/employee.h"
#include "models/onay_talebi.h"
#include "models/project.h"
#include "models/recurring_rule.h"
#include "models/satin_alma_talebi.h"
#include "models/satis.h"
#include "models/satis_kalemi.h"
#include "models/site_report.h"
#include "models/stok_hareket.h"
#include "models/stok_malzeme.h"
#include "models/teklif.h"
#include "models/teklif_kalemi.h"
#include "models/vehicle.h"
#include "models/zimmet_kaydi.h"
#include "providers/app_state.h"
#include "screens/analytics/business_health_screen.h"
#include "screens/analytics/kpi_screen.h"
#include "screens/analytics/risk_center_screen.h"
#include "screens/cari/cari_entry_dialog.h"
#include "screens/cari/cari_list_screen.h"
#include "screens/cari/cari_screen.h"
#include "screens/cari/cari_yaslandirma_screen.h"
#include "screens/cari/data_import_screen.h"
#include "screens/cari/mutabakat_dialog.h"
#include "screens/cash/book_dialog.h"
#include "screens/cash/cash_books_screen.h"
#include "screens/cash/cash_entry_dialog.h"
#include "screens/cash/cash_screen.h"
#include "screens/cash/receipts_view.h"
#include "screens/cash/transfer_dialog.h"
#include "screens/ceksenet/cek_senet_add_dialog.h"
#include "screens/ceksenet/cek_senet_screen.h"
#include "screens/ceksenet/cek_senet_status_dialog.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/documents/archive_screen.h"
#include "screens/documents/category_docs_screen.h"
#include "screens/documents/category_management_screen.h"
#include "screens/documents/confirm_screen.h"
#include "screens/documents/denetim_screen.h"
#include "screens/documents/inbox_screen.h"
#include "screens/documents/stats_screen.h"
#include "screens/nakit/nakit_kriz_screen.h"
#include "screens/nakit/para_nerede_screen.h"
#include "screens/onay/new_onay_talebi_dialog.h"
#include "screens/onay/onay_decision_dialog.h"
#include "screens/onay/onay_talepleri_screen.h"
#include "screens/personal_docs/employee_docs_screen.h"
#include "screens/personal_docs/timeline_screen.h"
#include "screens/projects/project_editor.h"
#include "screens/purchasing/alis_faturalari_screen.h"
#include "screens/purchasing/alis_faturasi_editor.h"
#include "screens/purchasing/alis_faturasi_kalemi_dialog.h"
#include "screens/purchasing/alis_faturasi_kalemleri_screen.h"
#include "screens/purchasing/satin_alma_editor.h"
#include "screens/purchasing/satin_alma_screen.h"
#include "screens/recurring/recurring_rule_dialog.h"
#include "screens/recurring/recurring_rules_screen.h"
#include "screens/reports/report_template_builder_screen.h"
#include "screens/satis/hizli_satis_screen.h"
#include "screens/satis/satis_history_screen.h"
#include "screens/sites/site_report_editor.h"
#include "screens/sites/site_reports_screen.h"
#include "screens/stock/hareket_dialog.h"
#include "screens/stock/label_count_dialog.h"
#include "screens/stock/stok_list_screen.h"
#include "screens/stock/stok_malzeme_editor.h"
#include "screens/stock/stok_screen.h"
#include "screens/teklif/teklif_editor.h"
#include "screens/teklif/teklif_filter_proxy.h"
#include "screens/teklif/teklif_kalemi_dialog.h"
#include "screens/teklif/teklif_kalemleri_screen.h"
#include "screens/teklif/teklif_screen.h"
#include "shots/shot_fixture.h"
#include "widgets/record_table_model_base.h"
#include "widgets/selection_state.h"
#include <QApplication>
#include <QComboBox>
#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

#include "trade_shots.cpp"

namespace analytics_shots {
#include "r_shots.cpp"
}  // namespace analytics_shots

namespace approval_shots {
#include "cash_cari_shots.cpp"
}  // namespace approval_shots

namespace list_shots {
#include "more_screen_shots.cpp"
}  // namespace list_shots

namespace template_shots {
#include "f_shots.cpp"
}  // namespace template_shots
