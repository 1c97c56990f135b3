/*
 * Runs user actions on the big firm and reports, for each, the longest stall of the event loop and
 * the time until its result. ActionsFirm prepares the records, files and process-wide stores once;
 * a benchmark then builds a page, lets showLoaded() bring it to rest and passes the action to
 * measure() or measureTask(). Both go through runAction(), which starts a probe, triggers the
 * action, turns the event loop until the end condition holds and clears the window for the next
 * run. measure() takes the end from what appears in the window or reaches the channels,
 * measureTask() from the returned coroutine. The worst figures of the runs become the counters.
 */
#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include <QCoroTask>

#include "app_entry.h"
#include "big_firm.h"
#include "stall_probe.h"
#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "operations/file_tool_operations.h"
#include "operations/project_money_operations.h"
#include "providers/app_state.h"
#include "screens/cari/cari_list_screen.h"
#include "screens/cari/cari_screen.h"
#include "screens/cash/cash_export_button.h"
#include "screens/ceksenet/cek_senet_screen.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/documents/confirm_screen.h"
#include "screens/documents/denetim_screen.h"
#include "screens/mail/email_import_screen.h"
#include "screens/personal_docs/employee_docs_screen.h"
#include "screens/projects/projects_screen.h"
#include "screens/puantaj/employee_puantaj_screen.h"
#include "screens/puantaj/puantaj_summary_screen.h"
#include "screens/servis/servis_talebi_detail_screen.h"
#include "screens/settings/settings_screen.h"
#include "screens/sites/site_reports_screen.h"
#include "screens/stock/stok_list_screen.h"
#include "screens/teklif/teklif_screen.h"
#include "services/email_account_service.h"
#include "services/imap_client.h"
#include "services/memory_secure_store.h"
#include "services/native_channel.h"
#include "services/pdf_tools.h"
#include "services/picked_file.h"
#include "support/dovecot_test_server.h"
#include "utils/memory_preference_store.h"
#include "utils/preference_store.h"
#include "widgets/busy_spinner.h"
#include "widgets/page_stack.h"
#include "widgets/progress_dialog.h"
#include "widgets/snack_bar.h"

// Every export, report and import a user starts on the big firm, each as its screen runs it
// offscreen (or, for the file tools, as their operation runs it): the longest stall of the event
// loop from the click to the result shown (the sheet of a PDF, the file handed to sharing or
// printing, the confirmation of the mailbox), beside the time until then. Target: no stall over
// 50 ms. The site report and the photo PDF carry six 12-megapixel photos; the mailbox's first
// import reads 60,000 UIDs from a Dovecot on 127.0.0.1 (ORVANTA_BENCH_MAIL=<count> for fewer),
// 40 of them with a PDF of ten pages.
namespace {

constexpr int kPhotos = 6;
constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
constexpr int kMailWithPdf = 40;
constexpr int kQuoteLines = 120;
// Fifteen minutes, the longest that a load or an action is waited for. An action that never ends
// shows up as a done_ms of about 900,000 instead of hanging the bench.
constexpr qint64 kDoneCapMs = 900000;

// The host's channels as the bench sees them: every call answers yes and is counted, so a file
// handed to sharing or a PDF to printing tells the action ended.
class CountingChannels : public OrvantaNativeChannel, public OrvantaChannelRegistry {
public:
    // Only ever grows. Outcome remembers the value before an action and looks for a difference, so
    // nothing has to reset it between runs.
    int calls = 0;

    QString name() const override { return QStringLiteral("bench"); }
    void setListener(OrvantaChannelListener) override {}
    OrvantaChannelReply invoke(const QString&, const QVariantMap&) override
    {
        ++calls;
        return OrvantaChannelReply::success(true);
    }
    // The same object is registry and channel, whatever name is asked for. The interface wants a
    // non-const channel from a const method; the cast is valid because the object itself,
    // ActionsFirm's member, is not const.
    OrvantaNativeChannel* channel(const QString&) const override
    {
        return const_cast<CountingChannels*>(this);
    }
    QStringList channelNames() const override { return {}; }
};

// A photo as a phone takes it: smooth light with grain, so it decodes as slowly as one.
QByteArray photoJpeg(int seed)
{
    QImage image(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
    // The seed depends only on the photo's number, so each run of the bench draws the same grain,
    // while the six photos differ from each other.
    QRandomGenerator random(quint32(seed + 1));
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(random.bounded(24));
            // The divisions make slow gradients, the grain adds 0 to 23, and the mask wraps each
            // channel into 0 to 255. For seed 5 at x = 3999 without grain, red is 249 + 200 = 449,
            // which wraps to 193. The seed shifts only the red channel.
            line[x] = qRgb((x / 16 + grain + seed * 40) & 0xff, (y / 12 + grain) & 0xff,
                           ((x + y) / 24 + grain) & 0xff);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

QByteArray mailWithPdf(const QByteArray& name, const QByteArray& pdf)
{
    // A message of two parts, a line of text and the PDF in base64, divided by the boundary "S".
    // The empty lines end each block of headers and must stay. The name is put between quotes as
    // it is, so it must not contain a quote itself.
    return "From: a@firma.test\r\nSubject: Belge\r\nMIME-Version: 1.0\r\n"
           "Content-Type: multipart/mixed; boundary=\"S\"\r\n\r\n--S\r\n"
           "Content-Type: text/plain\r\n\r\nEkte.\r\n--S\r\n"
           "Content-Type: application/pdf; name=\"" +
           name + "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + pdf.toBase64() +
           "\r\n--S--\r\n";
}

QString longText(int pages)
{
    QStringList lines;
    // Counts 45 lines to a page, so longText(30) gives 1,350 lines. How many pages a PDF really
    // gets is decided by PdfTools::textToPdf().
    for (int i = 0; i < pages * 45; ++i) {
        lines.append(QStringLiteral("Satır %1: Ali Kaya iş güvenliği eğitimi ve periyodik muayene "
                                    "kaydı, şantiye A Blok.")
                         .arg(i + 1));
    }
    return lines.join(u'\n');
}

// The big firm with what its actions need beside it: the photos, a quote, a service request
// with photos and a signature, a worker's document files, and the files of the tools.
class ActionsFirm {
public:
    static ActionsFirm& instance()
    {
        static ActionsFirm firm;
        BigFirm::instance();
        return firm;
    }
    AppState& state() { return *m_state; }
    const QStringList& photos() const { return m_photos; }
    CountingChannels& channels() { return m_channels; }
    qint64 quoteId() const { return m_quoteId; }
    qint64 servisId() const { return m_servisId; }
    QString file(const QString& name) const { return m_files.filePath(name); }

private:
    ActionsFirm()
    {
        BigFirm::instance();
        // The preference store, the secure store and the channel registry are replaced before the
        // AppState is made, so its load already runs with the replacements. Both stores are kept
        // in memory.
        PreferenceStore::setInstance(std::make_unique<MemoryPreferenceStore>());
        SecureStore::setInstance(std::make_unique<MemorySecureStore>());
        BigFirm::trackEveryExpiringType();
        NativeChannel::setRegistry(&m_channels);
        DataRepository::setInstance(
            std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
        for (int i = 0; i < kPhotos; ++i) {
            const QString path = m_files.filePath(QStringLiteral("foto_%1.jpg").arg(i + 1));
            QFile file(path);
            // Each photo's file object ends with its loop pass, which flushes and closes it before
            // its path is used anywhere.
            file.open(QIODevice::WriteOnly);
            file.write(photoJpeg(i));
            m_photos.append(path);
        }
        QFile text(file(QStringLiteral("metin.txt")));
        text.open(QIODevice::WriteOnly);
        text.write(longText(30).toUtf8());
        // Closed by hand because the object lives until the constructor ends, and its buffered
        // text should be on disk before then. The files written in the loops close at the end of
        // each pass.
        text.close();
        // Converted once and written three times, so the three files have identical content of
        // 1,800 lines.
        const QByteArray pdf = PdfTools::textToPdf(longText(40));
        for (const char* name : {"belge_1.pdf", "belge_2.pdf", "belge_3.pdf"}) {
            QFile out(file(QString::fromLatin1(name)));
            out.open(QIODevice::WriteOnly);
            out.write(pdf);
        }
        // Comes after the photos, since the service request takes m_photos.first(), which needs a
        // filled list, and before the load, so that the AppState is loaded with these records
        // already stored.
        addRecords();
        m_state = std::make_unique<AppState>();
        QCoro::waitFor(m_state->load());
    }

    void addRecords()
    {
        DatabaseHelper& db = DatabaseHelper::instance();
        Teklif quote(BigFirm::kSampleCustomerId, 0, QDateTime::currentMSecsSinceEpoch());
        quote.note = QStringLiteral("Bina dış cephe yenileme");
        m_quoteId = db.trade().insertTeklif(quote).id.value_or(0);
        for (int i = 0; i < kQuoteLines; ++i) {
            // The lines are numbered from 1 to 120. Each is 12.5 × 340.75 = 4,259.375, so the
            // lines add up to 511,125.
            db.trade().insertTeklifKalemi(TeklifKalemi(
                m_quoteId, i + 1, QStringLiteral("Kalem %1 işçilik ve malzeme").arg(i + 1),
                QStringLiteral("m²"), 12.5, 340.75));
        }
        ServisTalebi request(BigFirm::kSampleCustomerId);
        request.cihazAciklama = QStringLiteral("Kombi");
        request.sikayet = QStringLiteral("Su kaçırıyor, basınç düşüyor.");
        request.photos = m_photos;
        // The signature is the first photo again, so the service form has a seventh full-size
        // image to deal with.
        request.imzaPath = m_photos.first();
        m_servisId = db.service().insertServisTalebi(request).id.value_or(0);
        // The sample worker's documents as files of this machine, for the ZIP of the folder.
        const QList<DocumentRecord> documents =
            db.documents().getDocumentsForEmployee(BigFirm::kSampleWorkerId);
        const QByteArray pdf = PdfTools::textToPdf(longText(8));
        for (const DocumentRecord& document : documents) {
            const QString path =
                m_files.filePath(QStringLiteral("evrak_%1.pdf").arg(document.id.value_or(0)));
            QFile out(path);
            out.open(QIODevice::WriteOnly);
            out.write(pdf);
            // Only the path is changed, straight in the table, so the documents keep their ids,
            // types and dates. They all point to copies of one PDF of 360 text lines.
            db.database().execute(QStringLiteral("UPDATE documents SET filePath = ? WHERE id = ?"),
                                  {path, document.id.value_or(0)});
        }
    }

    // Declared first and so destroyed last: the photos and PDFs remain on disk for as long as the
    // AppState exists.
    QTemporaryDir m_files;
    QStringList m_photos;
    CountingChannels m_channels;
    std::unique_ptr<AppState> m_state;
    qint64 m_quoteId = 0;
    qint64 m_servisId = 0;
};

struct ActionFigures {
    double stallMs = 0;
    double doneMs = 0;
};

// Takes the maximum of each figure separately, so the result may mix two runs: {30, 900} and {45,
// 700} give {45, 900}.
ActionFigures worstOf(const ActionFigures& a, const ActionFigures& b)
{
    return {std::max(a.stallMs, b.stallMs), std::max(a.doneMs, b.doneMs)};
}

// The counters hold the worst run, whereas the benchmark's own time is averaged over the
// iterations and also includes the clearing up after each one. Read the counters to judge an
// action.
void report(benchmark::State& state, const ActionFigures& worst)
{
    state.counters["stall_ms"] = worst.stallMs;
    state.counters["done_ms"] = worst.doneMs;
}

// Searches the whole window, not just the page, so a spinner in a dialog that belongs to the
// window counts too. Hidden spinners are ignored.
bool busy(QWidget* page)
{
    const QList<BusySpinner*> spinners = page->window()->findChildren<BusySpinner*>();
    return std::any_of(spinners.begin(), spinners.end(),
                       [](const BusySpinner* spinner) { return spinner->isVisible(); });
}

void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Runs the event loop for at least the given time. The limit of 5 ms per round brings control
    // back to check the clock, though a single slow event can overrun it.
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
}

// Shows the page as the window does and waits until its loads are done.
void showLoaded(QWidget* page)
{
    page->resize(1280, 720);
    page->show();
    QElapsedTimer clock;
    clock.start();
    while (busy(page) && clock.elapsed() < kDoneCapMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    // Another 200 ms lets queued events and late repaints run off, so they are not charged to the
    // first action measured.
    settle(200);
}

// What tells an action ended: a sheet shown, a snack bar, or a call to the host's channels.
class Outcome {
public:
    // Must be made before the action starts, because it notes the number of channel calls at that
    // moment. The window is not owned and has to outlive this object.
    explicit Outcome(QWidget* page)
        : m_window(page->window()), m_calls(ActionsFirm::instance().channels().calls)
    {}
    bool reached() const
    {
        // A visible progress dialog means the action is still running, so it outweighs a channel
        // call or snack bar already there.
        if (progressShown()) {
            return false;
        }
        // A snack bar counts no matter when it appeared. One left from an earlier run would end
        // the next run at once, which is why clearUp() removes it.
        if (ActionsFirm::instance().channels().calls != m_calls || SnackBar::current(m_window)) {
            return true;
        }
        const QList<QDialog*> dialogs = m_window->findChildren<QDialog*>();
        // Finds only dialogs that descend from the page's window; one without a parent there goes
        // unnoticed. Progress dialogs never count as a result.
        return std::any_of(dialogs.begin(), dialogs.end(), [](const QDialog* dialog) {
            return dialog->isVisible() && !qobject_cast<const ProgressDialog*>(dialog);
        });
    }
    bool progressShown() const
    {
        const QList<ProgressDialog*> dialogs = m_window->findChildren<ProgressDialog*>();
        return std::any_of(dialogs.begin(), dialogs.end(),
                           [](const ProgressDialog* dialog) { return dialog->isVisible(); });
    }

private:
    QWidget* m_window;
    int m_calls;
};

// Closes what the action left open, so the next run starts as the first did.
void clearUp(QWidget* page)
{
    QWidget* window = page->window();
    for (QDialog* dialog : window->findChildren<QDialog*>()) {
        // Open sheets are dismissed as if the user had cancelled. Progress dialogs are left to the
        // code that opened them.
        if (dialog->isVisible() && !qobject_cast<ProgressDialog*>(dialog)) {
            dialog->done(QDialog::Rejected);
        }
    }
    if (SnackBar* snack = SnackBar::current(window)) {
        snack->hide();
        snack->deleteLater();
    }
    // processEvents() alone does not carry out deletions requested with deleteLater() at the same
    // loop level, so they are delivered explicitly. Otherwise the old snack bar would still be a
    // child of the window in the next run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle(50);
}

// ORVANTA_BENCH_SHOTS=<folder> keeps the screen as the user sees it while the progress of a
// named action shows (run on an X server, e.g. under xvfb-run with QT_QPA_PLATFORM=xcb). The
// picture takes time: read no figures then.
void keepProgressShot(const Outcome& outcome, const char* shotName, QElapsedTimer& shown,
                      bool& kept)
{
    static const QString shots = qEnvironmentVariable("ORVANTA_BENCH_SHOTS");
    if (kept || shotName == nullptr || shots.isEmpty()) {
        return;
    }
    // Invalidating the timer makes the wait start again, so the picture is taken only after the
    // progress has been seen without a break for 600 ms. Shorter progress leaves no picture.
    if (!outcome.progressShown()) {
        shown.invalidate();
        return;
    }
    if (!shown.isValid()) {
        shown.start();
        return;
    }
    // Long enough for the dialog and its spinner to be drawn a few times.
    if (shown.elapsed() >= 600) {
        // Window 0 stands for the entire screen, so the picture shows what is on the display and
        // not a fresh rendering of the page. One attempt is made per action run.
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QStringLiteral("%1/%2-progress.png").arg(shots, QLatin1String(shotName)));
        kept = true;
    }
}

// Runs the click with the probe watching, then the loop until `done` holds.
ActionFigures runAction(QWidget* page, const std::function<void()>& click,
                        const std::function<bool()>& done, const char* shotName = nullptr)
{
    ActionFigures figures;
    QElapsedTimer clock;
    // Used here only for the progress picture. The end of the action is decided by `done`.
    const Outcome outcome(page);
    QElapsedTimer progressShown;
    bool shotKept = false;
    // Created before the clock and the click, so that work done directly within the click is
    // watched as well.
    StallProbe probe;
    clock.start();
    click();
    // Ends when `done` holds or the cap is reached; both cases give figures in the same way, so a
    // run that hit the cap is recognised by its done_ms.
    while (!done() && clock.elapsed() < kDoneCapMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        keepProgressShot(outcome, shotName, progressShown, shotKept);
    }
    // Read before the last turn of the event loop and the clearing up, neither of which belongs to
    // the action's time. The probe is read after that turn.
    figures.doneMs = double(clock.nsecsElapsed()) / 1e6;
    QCoreApplication::processEvents();
    figures.stallMs = double(probe.longestMs());
    clearUp(page);
    return figures;
}

// The action as a click on the page, ended by its outcome.
void measure(benchmark::State& state, QWidget* page, const std::function<void()>& click,
             const char* shotName = nullptr)
{
    ActionFigures worst;
    for (auto _ : state) {
        // A fresh Outcome for each iteration takes the current call count as its starting point.
        // With the count of an earlier run, the next one would look finished before it began.
        const Outcome outcome(page);
        worst =
            worstOf(worst, runAction(
                               page, click, [&outcome] { return outcome.reached(); }, shotName));
    }
    report(state, worst);
}

// For actions that return a coroutine: the run ends when the task is ready, whatever the window
// shows. The result itself is not looked at, so a task that finishes with a failure value is timed
// like any other.
template <class T>
void measureTask(benchmark::State& state, QWidget* page,
                 const std::function<QCoro::Task<T>()>& start, const char* shotName = nullptr)
{
    ActionFigures worst;
    for (auto _ : state) {
        // Empty until the click creates the task, so the part that runs before the coroutine first
        // suspends falls within the measured time. The optional outlives runAction(), which keeps
        // the task alive while it is polled.
        std::optional<QCoro::Task<T>> task;
        worst = worstOf(worst, runAction(
                                   page, [&] { task.emplace(start()); },
                                   [&task] { return task && task->isReady(); }, shotName));
    }
    report(state, worst);
}

// Finds a child by its object name. A button is triggered directly, which has no effect while it
// is disabled; another widget gets a simulated left click in its middle. A name that matches
// nothing does nothing, and the action then runs into the cap.
void click(QWidget* page, const char* name)
{
    auto* button = page->findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (button) {
        button->click();
        return;
    }
    if (auto* widget = page->findChild<QWidget*>(QString::fromLatin1(name))) {
        QTest::mouseClick(widget, Qt::LeftButton);
    }
}

SiteReport sixPhotoReport()
{
    // The date and texts are fixed, so each run lays out the same report. The weight comes from
    // the six photos.
    SiteReport report(
        QStringLiteral("A Blok"), QDateTime(QDate(2025, 3, 5), QTime(9, 0)).toMSecsSinceEpoch(),
        QStringLiteral("Güneşli"), {QStringLiteral("Ali Kaya"), QStringLiteral("Veli Can")},
        QStringLiteral("Kalıp söküldü, döşeme betonu döküldü."));
    report.photos = ActionsFirm::instance().photos();
    return report;
}

void BM_ActionSiteReportPdf(benchmark::State& state)
{
    SiteReportsScreen page(ActionsFirm::instance().state());
    showLoaded(&page);
    const SiteReport report = sixPhotoReport();
    measureTask<QString>(
        state, &page, [&page, report] { return page.exportPdf(report); }, "site_report_pdf");
}
// The number of iterations is fixed, here and for the other actions, because the library would
// otherwise choose it from the elapsed time and repeat quick actions many times. The counters thus
// come from a known number of runs.
BENCHMARK(BM_ActionSiteReportPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ActionAuditReport(benchmark::State& state)
{
    DenetimScreen page(ActionsFirm::instance().state());
    showLoaded(&page);
    measure(
        state, &page, [&page] { click(&page, "auditReportButton"); }, "audit_report");
}
BENCHMARK(BM_ActionAuditReport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ActionDashboardReport(benchmark::State& state)
{
    DashboardScreen page(ActionsFirm::instance().state());
    showLoaded(&page);
    // report() hands back a task, so its completion is the end, while the audit report above is a
    // plain click and is ended by what appears.
    measureTask<void>(state, &page, [&page] { return page.report(); });
}
BENCHMARK(BM_ActionDashboardReport)->Unit(benchmark::kMillisecond)->Iterations(3);

// The mailbox on a Dovecot of its own, filled once per process.
class Mailbox {
public:
    static Mailbox& instance()
    {
        static Mailbox mailbox;
        return mailbox;
    }
    QString failure;
    int count = 0;

private:
    Mailbox()
    {
        // The function gives 0 for a variable that is unset or not a number, so these cases and
        // negative values all fall back to 60,000.
        count = qEnvironmentVariableIntValue("ORVANTA_BENCH_MAIL");
        if (count <= 0) {
            count = 60000;
        }
        failure = m_server.start();
        // When the server does not start, the message stays in `failure` and the rest is left out.
        // The benchmark checks that field before it uses the mailbox.
        if (!failure.isEmpty()) {
            return;
        }
        // The client gets the server's own TLS configuration before any benchmark connects, so
        // that it accepts the test server's certificate.
        ImapClient::setSslConfiguration(m_server.trustingConfiguration());
        const QByteArray plain =
            "From: a@firma.test\r\nSubject: Bilgi\r\nMIME-Version: 1.0\r\n"
            "Content-Type: text/plain; charset=utf-8\r\n\r\nHaftalik bilgi notu.\r\n";
        const QByteArray withPdf = mailWithPdf("muayene.pdf", PdfTools::textToPdf(longText(10)));
        // With 60,000 messages every 1500th carries the PDF, which makes 40. With fewer than 40
        // the division gives 0 and is raised to 1, so each message has one. Other counts can give
        // more than 40: 100 messages yield a step of 2 and 50 PDFs.
        const int every = std::max(1, count / kMailWithPdf);
        failure = m_server.fillInbox(
            count, [&](int index) { return index % every == every - 1 ? withPdf : plain; });
        EmailAccountService::save(QStringLiteral("127.0.0.1"), DovecotTestServer::kPassword,
                                  m_server.port(), true, DovecotTestServer::kUser);
    }
    // The server belongs to the function static, so it is kept until the process exits and serves
    // all runs.
    DovecotTestServer m_server;
};

void BM_ActionMailboxFirstImport(benchmark::State& state)
{
    ActionsFirm& firm = ActionsFirm::instance();
    Mailbox& mailbox = Mailbox::instance();
    if (!mailbox.failure.isEmpty()) {
        state.SkipWithError(mailbox.failure.toStdString().c_str());
        return;
    }
    PageStack stack;
    // One import page serves all iterations and stays at the bottom of the stack. Creating and
    // loading it happens before the timed loop.
    auto* page = new EmailImportScreen(firm.state());
    stack.push(page);
    showLoaded(&stack);
    ActionFigures worst;
    for (auto _ : state) {
        // Every run is the first import: the position goes back before the first message.
        EmailAccountService::setPosition(0, EmailAccountService::getUidValidity());
        // The import counts as ended once a ConfirmScreen is on top of the stack; for any other
        // page the cast gives null and the wait goes on.
        worst = worstOf(worst, runAction(
                                   &stack, [page] { click(page, "checkButton"); },
                                   [&stack] { return qobject_cast<ConfirmScreen*>(stack.top()); }));
        // Takes the confirmation off, so the import page is on top again and its button can be
        // clicked in the next run.
        stack.closePage(stack.top());
        settle(50);
    }
    report(state, worst);
    state.counters["uids"] = mailbox.count;
}
BENCHMARK(BM_ActionMailboxFirstImport)->Unit(benchmark::kMillisecond)->Iterations(2);

class LedgerHost : public QWidget {
public:
    // Gives the export button a window to live in without the cash screen around it. The entries
    // are read once, here, so the runs do not include that query. Members are built in the order
    // of their declaration, so the list is filled before the button that asks for it through the
    // callback.
    LedgerHost()
        : m_entries(DatabaseHelper::instance().cash().getCashEntries(BigFirm::kSampleBookId)),
          m_button(new CashExportButton(
              QStringLiteral("Merkez Kasa"), [this] { return m_entries; }, this, this))
    {}
    CashExportButton* button() const { return m_button; }

private:
    QList<CashEntry> m_entries;
    CashExportButton* m_button;
};

void BM_ActionCashBookPdf(benchmark::State& state)
{
    LedgerHost page;
    showLoaded(&page);
    measureTask<void>(state, &page, [&page] { return page.button()->exportPdf(); });
}
BENCHMARK(BM_ActionCashBookPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ActionCashBookCsv(benchmark::State& state)
{
    LedgerHost page;
    showLoaded(&page);
    measureTask<void>(state, &page, [&page] { return page.button()->exportCsv(); });
}
BENCHMARK(BM_ActionCashBookCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

// Empty when the id is not known. Callers that dereference the result directly need an id that
// exists in the big firm.
std::optional<Employee> person(qint64 id)
{
    return ActionsFirm::instance().state().employeeById(id);
}

void BM_ActionCariStatementPdf(benchmark::State& state)
{
    CariScreen page(*person(BigFirm::kSampleCustomerId), &ActionsFirm::instance().state());
    showLoaded(&page);
    measure(state, &page, [&page] { click(&page, "statementAction"); });
}
BENCHMARK(BM_ActionCariStatementPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ActionPayslip(benchmark::State& state)
{
    EmployeePuantajScreen page(ActionsFirm::instance().state(), *person(1),
                               QDate(BigFirm::kFirstAttendanceYear + 1, 6, 1));
    showLoaded(&page);
    // The month is loaded explicitly and awaited, as showLoaded() judges only by visible spinners.
    // The payslip is thus started from complete attendance data.
    QCoro::waitFor(page.load());
    measure(state, &page, [&page] { click(&page, "payslipButton"); });
}
BENCHMARK(BM_ActionPayslip)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ActionServiceForm(benchmark::State& state)
{
    ServisTalebiDetailScreen page(ActionsFirm::instance().state(),
                                  ActionsFirm::instance().servisId());
    showLoaded(&page);
    // Asks the screen itself whether it still loads, in addition to the check for spinners, so the
    // export starts with the request and its photos at hand.
    while (page.isLoading()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    measure(state, &page, [&page] { page.exportServisFormuPdf(); });
}
BENCHMARK(BM_ActionServiceForm)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ActionQuotePdf(benchmark::State& state)
{
    TeklifScreen page(ActionsFirm::instance().state());
    showLoaded(&page);
    std::optional<Teklif> quote;
    // Looks up the stored quote, since the export needs the record and ActionsFirm keeps only its
    // id. The dereference below relies on addRecords() having inserted it.
    for (const Teklif& stored : DatabaseHelper::instance().trade().getTeklifler()) {
        if (stored.id == ActionsFirm::instance().quoteId()) {
            quote = stored;
        }
    }
    measure(state, &page, [&page, quote] { page.exportPdf(*quote); });
}
BENCHMARK(BM_ActionQuotePdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ActionQuoteCsv(benchmark::State& state)
{
    TeklifScreen page(ActionsFirm::instance().state());
    showLoaded(&page);
    measure(state, &page, [&page] { page.exportCsv(); });
}
BENCHMARK(BM_ActionQuoteCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ActionInvoicePdf(benchmark::State& state)
{
    // The operation belongs to no screen, so an empty widget supplies the window that runAction()
    // and clearUp() work on.
    QWidget page;
    showLoaded(&page);
    Fatura invoice(1, 125000, QDateTime::currentMSecsSinceEpoch());
    // The invoice is never written to the database; the id is set by hand so that it resembles a
    // saved one.
    invoice.id = 42;
    measureTask<QByteArray>(state, &page, [invoice] {
        return ProjectMoneyOperations::faturaPdf(invoice, QStringLiteral("Beta Yapı"),
                                                 QStringLiteral("A Blok"), 50000);
    });
}
BENCHMARK(BM_ActionInvoicePdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ActionCariListCsv(benchmark::State& state)
{
    CariListScreen page(ActionsFirm::instance().state());
    showLoaded(&page);
    measure(state, &page, [&page] { page.exportCsv(); });
}
BENCHMARK(BM_ActionCariListCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ActionStockCsv(benchmark::State& state)
{
    StokListScreen page;
    showLoaded(&page);
    measure(state, &page, [&page] { page.exportCsv(); });
}
BENCHMARK(BM_ActionStockCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ActionChequesCsv(benchmark::State& state)
{
    CekSenetScreen page(ActionsFirm::instance().state());
    showLoaded(&page);
    measure(state, &page, [&page] { page.exportCsv(); });
}
BENCHMARK(BM_ActionChequesCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ActionProjectsCsv(benchmark::State& state)
{
    ProjectsScreen page(ActionsFirm::instance().state());
    showLoaded(&page);
    measure(state, &page, [&page] { page.exportCsv(); });
}
BENCHMARK(BM_ActionProjectsCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ActionAttendanceCsv(benchmark::State& state)
{
    // Opens on June of the year after the first attendance year, the same month as the payslip, so
    // both work on a month within the firm's records.
    PuantajSummaryScreen page(ActionsFirm::instance().state(),
                              QDate(BigFirm::kFirstAttendanceYear + 1, 6, 1));
    showLoaded(&page);
    measure(state, &page, [&page] { page.exportCsv(); });
}
BENCHMARK(BM_ActionAttendanceCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ActionDocumentSummaryCsv(benchmark::State& state)
{
    SettingsScreen page(ActionsFirm::instance().state());
    showLoaded(&page);
    measure(state, &page, [&page] { click(&page, "exportCsvRow"); });
}
BENCHMARK(BM_ActionDocumentSummaryCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ActionPersonDocumentsZip(benchmark::State& state)
{
    EmployeeDocsScreen page(ActionsFirm::instance().state(), person(BigFirm::kSampleWorkerId));
    showLoaded(&page);
    // There are real files to pack because addRecords() gave each of this worker's documents a PDF
    // on disk.
    measure(state, &page, [&page] { page.zipAll(); });
}
BENCHMARK(BM_ActionPersonDocumentsZip)->Unit(benchmark::kMillisecond)->Iterations(3);

// The stamped copy of a worker's document, ended by the sheet that offers it: the sheet asks in
// a loop of its own, so it is answered from a timer once it shows.
void BM_ActionPersonDocumentStamp(benchmark::State& state)
{
    EmployeeDocsScreen page(ActionsFirm::instance().state(), person(BigFirm::kSampleWorkerId));
    showLoaded(&page);
    bool asked = false;
    QTimer answer;
    answer.setInterval(5);
    // Runs within the sheet's own loop, where runAction() cannot check its condition. A progress
    // dialog may be the modal widget first and has to be passed over, or the run would end before
    // the copy is made. Checking every 5 ms adds at most a few milliseconds to done_ms.
    QObject::connect(&answer, &QTimer::timeout, [&asked] {
        auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (sheet && !qobject_cast<ProgressDialog*>(sheet)) {
            asked = true;
            sheet->reject();
        }
    });
    answer.start();
    ActionFigures worst;
    for (auto _ : state) {
        // The timer keeps running across the iterations, so the flag is cleared before each one;
        // otherwise the answer to the previous sheet would end the new run immediately.
        asked = false;
        worst = worstOf(
            worst,
            runAction(
                &page,
                [&page] { page.runAction(QStringLiteral("stamp"), page.documents().first()); },
                [&asked] { return asked; }));
    }
    report(state, worst);
}
BENCHMARK(BM_ActionPersonDocumentStamp)->Unit(benchmark::kMillisecond)->Iterations(3);

// All of a worker's documents joined into one PDF for printing.
void BM_ActionPersonDocumentsPrintAll(benchmark::State& state)
{
    EmployeeDocsScreen page(ActionsFirm::instance().state(), person(BigFirm::kSampleWorkerId));
    showLoaded(&page);
    measure(state, &page, [&page] { page.printAll(false); });
}
BENCHMARK(BM_ActionPersonDocumentsPrintAll)->Unit(benchmark::kMillisecond)->Iterations(3);

// The file tools' operations as their pages await them behind the busy button.
void BM_ActionToolPhotosToPdf(benchmark::State& state)
{
    QWidget page;
    showLoaded(&page);
    const QStringList photos = ActionsFirm::instance().photos();
    // The lambda owns a copy of the list and lives until measureTask() returns, so the list
    // remains valid while a task is suspended. The other tool benchmarks capture their files in
    // the same way.
    measureTask<FileToolOperations::MadePdf>(
        state, &page, [photos] { return FileToolOperations::photosToPdf(photos); });
}
BENCHMARK(BM_ActionToolPhotosToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ActionToolImageToPdf(benchmark::State& state)
{
    QWidget page;
    showLoaded(&page);
    // One photo of 12 megapixels, so the difference to the benchmark above shows what the other
    // five cost.
    const PickedFile photo(ActionsFirm::instance().photos().first());
    measureTask<QString>(state, &page, [photo] { return FileToolOperations::imageToPdf(photo); });
}
BENCHMARK(BM_ActionToolImageToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ActionToolTextToPdf(benchmark::State& state)
{
    QWidget page;
    showLoaded(&page);
    // The text file holds 1,350 lines, written by ActionsFirm.
    const PickedFile text(ActionsFirm::instance().file(QStringLiteral("metin.txt")));
    measureTask<QString>(state, &page, [text] { return FileToolOperations::textToPdf(text); });
}
BENCHMARK(BM_ActionToolTextToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ActionToolPdfToImages(benchmark::State& state)
{
    QWidget page;
    showLoaded(&page);
    // This PDF was made from 1,800 lines of text and has no photos, so the work is in drawing text
    // pages and saving them as images.
    const PickedFile pdf(ActionsFirm::instance().file(QStringLiteral("belge_1.pdf")));
    measureTask<QStringList>(state, &page, [pdf] { return FileToolOperations::pdfToImages(pdf); });
}
BENCHMARK(BM_ActionToolPdfToImages)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ActionToolPdfToText(benchmark::State& state)
{
    QWidget page;
    showLoaded(&page);
    // Reads the same file as the conversion to images, which makes the two figures comparable.
    const PickedFile pdf(ActionsFirm::instance().file(QStringLiteral("belge_1.pdf")));
    measureTask<QString>(state, &page, [pdf] { return FileToolOperations::pdfToText(pdf); });
}
BENCHMARK(BM_ActionToolPdfToText)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ActionToolMergePdfs(benchmark::State& state)
{
    QWidget page;
    showLoaded(&page);
    // The three files have identical content, so the merged PDF has three times the pages of one.
    const QList<PickedFile> pdfs{
        PickedFile(ActionsFirm::instance().file(QStringLiteral("belge_1.pdf"))),
        PickedFile(ActionsFirm::instance().file(QStringLiteral("belge_2.pdf"))),
        PickedFile(ActionsFirm::instance().file(QStringLiteral("belge_3.pdf")))};
    measureTask<FileToolOperations::MadePdf>(
        state, &page, [pdfs] { return FileToolOperations::mergePdfs(pdfs); });
}
BENCHMARK(BM_ActionToolMergePdfs)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
