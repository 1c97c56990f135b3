// Pictures of the technical service screens at a desktop's 1280×720: every picture of
// servis_shots.cpp, and the pages that program does not take (the signature pad, a request whose
// quote waits for the customer, one whose quote was approved), for comparing a change of their
// code pixel by pixel:
//   ORVANTA_SCREENSHOT_DIR=<folder> build/tests/orvanta_a95_shots
#include "shots/servis_shots.cpp"

#include "screens/servis/signature_capture_screen.h"

namespace {

// The full request with a quote sent, answered as `answer` says.
void seedQuote(DatabaseHelper& db, ServisOnayDurumu answer)
{
    seedRequests(db);
    ServisTalebi talep = *db.service().getServisTalebi(g_fullId);
    talep.durum = ServisDurumu::beklemede;
    talep.teklifTutari = 1250;
    talep.onayDurumu = answer;
    db.service().updateServisTalebi(talep);
}

const PageShot kMoreShots[] = {
    {"servis_signature", &none, [](AppState&) { return new SignatureCaptureScreen; },
     [](QWidget*) { return true; }},
    {"servis_detail_quote_waiting",
     [](DatabaseHelper& db) { seedQuote(db, ServisOnayDurumu::bekliyor); },
     [](AppState& s) { return new ServisTalebiDetailScreen(s, g_fullId); },
     loaded<ServisTalebiDetailScreen>()},
    {"servis_detail_quote_approved",
     [](DatabaseHelper& db) { seedQuote(db, ServisOnayDurumu::onaylandi); },
     [](AppState& s) { return new ServisTalebiDetailScreen(s, g_fullId); },
     loaded<ServisTalebiDetailScreen>()},
};

class ServiceMoreShots : public PageShots {};

TEST_P(ServiceMoreShots, Take)
{
    takeShot();
}

INSTANTIATE_TEST_SUITE_P(Screens, ServiceMoreShots, ::testing::ValuesIn(kMoreShots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
