/*
 * Shows one person's documents, or the unassigned ones, and runs actions on a single document or
 * the whole folder. reload reads the records into m_documents, and showList then renews the health
 * card, the list and the bulk button from them. Cards, clicks and the row menu find their record
 * through its index in m_documents. An action gets its own copy of the record, and those that
 * change the archive end in another reload. Many of the coroutines take a QPointer to the page
 * before they wait, so that a page closed meanwhile is noticed.
 */
#include "screens/personal_docs/employee_docs_screen.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <optional>

#include "operations/client_offers.h"
#include "operations/document_operations.h"
#include "operations/export_operations.h"
#include "providers/app_state.h"
#include "screens/personal_docs/health_card.h"
#include "screens/personal_docs/stamped_copy_sheet.h"
#include "screens/personal_docs/timeline_screen.h"
#include "screens/personal_docs/versions_sheet.h"
#include "services/docs_health.h"
#include "services/file_open_service.h"
#include "services/file_share_service.h"
#include "services/ui/path_picker.h"
#include "services/ui/print_service.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/app_error.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_view.h"
#include "widgets/document_file_actions.h"
#include "widgets/hint_label.h"
#include "widgets/list_page_body.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/popup_actions.h"
#include "widgets/progress_work.h"
#include "widgets/segment_person_picker.h"
#include "widgets/sheet_exits.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/write_feedback.h"
#include "widgets/write_from_dialog.h"

namespace {

const QString kUnnamedTitle = QStringLiteral("İsimsiz Belgeler");
const QString kPrintFailed = QStringLiteral("Yazdırma hatası: ");
const QString kStampFailed = QStringLiteral("Damga hatası: ");
const QString kZipFailed = QStringLiteral("ZIP hatası: ");

// The folder's documents: the person's, or without one those the state holds for nobody.
QCoro::Task<QList<DocumentRecord>> folderDocuments(AppState& state, std::optional<qint64> personId)
{
    if (personId) {
        co_return co_await state.documentsFor(*personId);
    }
    // None held because the state's read failed is no empty folder.
    if (const std::optional<QString> unread = state.documentsUnreadReason()) {
        throw AppError(*unread);
    }
    co_return state.unassigned();
}

}  // namespace

EmployeeDocsScreen::EmployeeDocsScreen(AppState& state, std::optional<Employee> person,
                                       QWidget* parent)
    : ShellPage(person ? person->fullName : kUnnamedTitle, parent),
      m_state(state),
      m_person(std::move(person))
{
    setObjectName(QStringLiteral("employeeDocsScreen"));
    const AppThemeData& theme = AppTheme::current();

    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 0, 4);
    actions->addStretch();
    // The timeline needs a person; the lambda can dereference m_person later because nothing here
    // resets it.
    if (m_person) {
        auto* timeline =
            headToolButton(QStringLiteral("docsTimelineButton"), QStringLiteral("timeline"),
                           QStringLiteral("Zaman çizelgesi"), this, theme.scheme.onSurface, 22);
        connect(timeline, &QToolButton::clicked, this,
                [this] { PageStack::pushNew<TimelineScreen>(this, m_state, *m_person); });
        actions->addWidget(timeline);
    }
    m_bulk = menuButton(
        this, QStringLiteral("docsBulkButton"), QStringLiteral("docsBulkMenu"),
        {{QStringLiteral("Tümünü paylaş"), QStringLiteral("bulkShare"), [this] { shareAll(); }},
         {QStringLiteral("Tümünü yazdır"), QStringLiteral("bulkPrint"),
          [this] { printAll(false); }},
         {QStringLiteral("Tümünü doğrudan yazdır"), QStringLiteral("bulkPrintDirect"),
          [this] { printAll(true); }},
         {QStringLiteral("Tümünü ZIP indir"), QStringLiteral("bulkZip"), [this] { zipAll(); }}});
    m_bulk->setIcon(MaterialIcons::icon(QStringLiteral("more_vert"), theme.scheme.onSurface, 22));
    m_bulk->setToolTip(QStringLiteral("Toplu işlemler"));
    // Stays hidden until showList knows there are documents to work on.
    m_bulk->hide();
    actions->addWidget(m_bulk);
    body()->addLayout(actions);

    // A failure's reason takes the spinner's place: an empty folder would say there is none.
    m_body = new ListPageBody(this, {},
                              {QStringLiteral("employeeDocsError"), QStringLiteral("error_outline"),
                               ListRead::Wording::sentence, QStringLiteral("Belgeler okunamadı")});
    m_body->column()->setSpacing(12);
    m_body->read()->setRetry([this] { retry(); });
    m_empty = centredLabel(QStringLiteral("Bu klasörde belge yok."), QStringLiteral("docsEmpty"),
                           m_body->results());
    m_model = new CardListModel(
        [this](const QString& key) {
            // Keys are read as indexes: key "2" means the third record of m_documents. An index
            // past the end gives a default record.
            const DocumentRecord document = m_documents.value(key.toInt());
            return CardListModel::Card{QStringLiteral("picture_as_pdf"), document.shownTitle(),
                                       subtitleOf(document)};
        },
        CardListModel::Trailing::Menu, CardListModel::BusyLook::Disabled, this);
    m_list = new CardListView(m_body->results());
    m_list->setObjectName(QStringLiteral("docsList"));
    m_list->setModel(m_model);
    m_body->setResults(m_list, m_empty);
    body()->addWidget(m_body, 1);

    connect(m_list, &CardListView::cardClicked, this, [this](const QModelIndex& index) {
        if (const auto document = documentAt(index.row())) {
            open(*document);
        }
    });
    connect(m_list, &CardListView::trailingClicked, this,
            [this](const QModelIndex& index, const QPoint& at) { showMenu(index.row(), at); });
    // Starts the read from the event loop, once the constructor has returned. With the page as
    // context the call is dropped if the page goes first.
    QTimer::singleShot(0, this, [this] { reload(); });
}

// One action on a document: its key, its menu label, the table's key this machine must offer
// for it (those that write this machine's archive; none for the others) and what it runs.
struct EmployeeDocsScreen::Action {
    QString key;
    QString label;
    QString offer;
    std::function<QCoro::Task<>(EmployeeDocsScreen*, DocumentRecord)> run;
};

QList<EmployeeDocsScreen::Action> EmployeeDocsScreen::actions()
{
    using Screen = EmployeeDocsScreen;
    // Makes the run function of both print entries: it wraps the document in a list of one, so
    // single and bulk prints share printDocuments. direct is captured by value because the closure
    // outlives this call inside the static list.
    const auto printing = [](bool direct) {
        return [direct](Screen* screen, DocumentRecord document) {
            return screen->printDocuments({std::move(document)}, direct);
        };
    };
    // Built once, on the first call; the order here is the menu's order.
    static const QList<Action> all = {
        {QStringLiteral("open"), QStringLiteral("Aç"), {}, &Screen::open},
        {QStringLiteral("share"), QStringLiteral("Paylaş"), {}, &Screen::share},
        {QStringLiteral("print"), QStringLiteral("Yazdır"), {}, printing(false)},
        {QStringLiteral("printDirect"), QStringLiteral("Doğrudan Yazdır"), {}, printing(true)},
        {QStringLiteral("stamp"), QStringLiteral("Damgala"), {}, &Screen::stamp},
        {QStringLiteral("version"), QStringLiteral("Yeni sürüm ekle"),
         QStringLiteral("belgeler.yeniSurum"), &Screen::addVersion},
        {QStringLiteral("versions"), QStringLiteral("Sürümler"),
         QStringLiteral("belgeler.surumler"), &Screen::showVersions},
        {QStringLiteral("reassign"), QStringLiteral("Başka kişiye taşı"),
         QStringLiteral("belgeler.tasi"), &Screen::reassign},
        {QStringLiteral("delete"), QStringLiteral("Sil"), QStringLiteral("belgeler.cop"),
         &Screen::moveToTrash},
    };
    QList<Action> offered;
    // The offers are asked again on each call, so the static list holds no stale answer. An entry
    // with an empty offer key is always included.
    for (const Action& action : all) {
        if (action.offer.isEmpty() || ClientOffers::offers(action.offer)) {
            offered.append(action);
        }
    }
    return offered;
}

QString EmployeeDocsScreen::stampText(const std::optional<Employee>& person, const QDate& day)
{
    // A page without a person stamps the shared name for unnamed people. formatDate is given a
    // date-time, hence the start of the day.
    return (person ? person->fullName : AppState::kUnnamedPerson) + QStringLiteral("  ·  ") +
           TurkishFormat::formatDate(day.startOfDay());
}

QString EmployeeDocsScreen::typeLabel(const QString& docType)
{
    return docType == DocumentRecord::kUnknownType ? QStringLiteral("Tür bilinmiyor") : docType;
}

QString EmployeeDocsScreen::subtitleOf(const DocumentRecord& document)
{
    // Three pages of a known type X in version 2 read "3 sayfa · X · v2"; in version 1 the last
    // part is missing.
    QString text = QString::number(document.pageCount) + QStringLiteral(" sayfa · ") +
                   typeLabel(document.docType);
    if (document.version >= 2) {
        text += QStringLiteral(" · v") + QString::number(document.version);
    }
    return text;
}

QString EmployeeDocsScreen::ownerName() const
{
    return m_person ? m_person->fullName : AppState::kUnnamedPerson;
}

std::optional<DocumentRecord> EmployeeDocsScreen::documentAt(int row) const
{
    bool ok = false;
    // A row outside the list gives an empty key, which toInt refuses through ok. The bounds are
    // checked as well because reload replaces m_documents before showList renews the model's
    // count.
    const int index = m_model->keys().value(row).toInt(&ok);
    if (!ok || index < 0 || index >= m_documents.size()) {
        return std::nullopt;
    }
    return m_documents.at(index);
}

QCoro::Task<> EmployeeDocsScreen::reload()
{
    const QPointer<QWidget> self(this);
    m_loading = true;
    m_body->showLoading();
    // A person without an id must stop here: the empty id would reach folderDocuments as nobody's,
    // and the unassigned documents would show under this person's name.
    if (m_person && !m_person->id) {
        co_return;
    }
    // The page may close during the read, so its members are touched after the wait only if run
    // returns true.
    const bool shown = co_await m_body->read()->run<QList<DocumentRecord>>(
        self, folderDocuments(m_state, m_person ? m_person->id : std::nullopt),
        [this](QList<DocumentRecord> documents) { m_documents = std::move(documents); });
    if (shown) {
        m_loading = false;
        showList();
    }
}

QCoro::Task<> EmployeeDocsScreen::retry()
{
    // The unassigned documents come out of what the state holds, so asking for them again would
    // repeat the same failure; the state has to load first. A person's folder is asked for afresh
    // by reload alone.
    if (!m_person && m_state.documentsUnreadReason()) {
        const QPointer<QWidget> self(this);
        co_await m_state.load();
        if (!isStillShown(self)) {
            co_return;
        }
    }
    co_await reload();
}

void EmployeeDocsScreen::showList()
{
    // Deleting the card also takes it out of the layout, so a reload leaves a single one at the
    // top. It is made anew because its summary depends on the documents just read.
    delete m_health;
    m_health = nullptr;
    if (m_person) {
        m_health = new HealthCard(*m_person, DocsHealth::summarize(*m_person, m_documents),
                                  m_body->content());
        m_body->column()->insertWidget(0, m_health);
    }
    // m_documents must already hold the new list, as the cards are drawn from it.
    m_model->setCount(m_documents.size());
    m_bulk->setVisible(!m_documents.isEmpty());
    m_body->showResults(!m_documents.isEmpty());
}

void EmployeeDocsScreen::showMenu(int row, const QPoint& globalPos)
{
    const auto document = documentAt(row);
    if (!document) {
        return;
    }
    QList<PopupAction> entries;
    for (const Action& action : actions()) {
        // The closure holds its own copy of the document, so a reload while the menu is open
        // cannot make the entry act on another one.
        entries.append({action.label, action.key, [this, key = action.key, document = *document] {
                            runAction(key, document);
                        }});
    }
    popupActions(this, QStringLiteral("docMenu"), entries, globalPos);
}

QCoro::Task<> EmployeeDocsScreen::runAction(QString key, DocumentRecord document)
{
    // Named, not a temporary the loop keeps across the wait.
    const QList<Action> offered = actions();
    // The list is asked for again at the press; a key no longer offered matches nothing, and
    // nothing runs.
    for (const Action& action : offered) {
        if (action.key == key) {
            co_await action.run(this, std::move(document));
            co_return;
        }
    }
}

QCoro::Task<> EmployeeDocsScreen::open(DocumentRecord document)
{
    co_await DocumentFileActions::open(this, document);
}

QCoro::Task<> EmployeeDocsScreen::share(DocumentRecord document)
{
    // Copied first: once document is moved into the call, its title can no longer be relied on.
    const QString title = document.title;
    co_await DocumentFileActions::share(this, std::move(document), title);
}

QCoro::Task<> EmployeeDocsScreen::stamp(DocumentRecord document)
{
    const QPointer<QWidget> self(this);
    const QString title = document.title;
    // The milliseconds in the file name keep copies made at different moments apart. The stamp
    // bears today's date, not the document's.
    const std::optional<QString> saved = co_await awaitWithProgress(
        self, QString(), kStampFailed,
        DocumentOperations::stampedCopy(std::move(document),
                                        stampText(m_person, Clock::now().date()),
                                        QStringLiteral("Damgali_%1.pdf").arg(Clock::nowMs())));
    if (!saved) {
        co_return;
    }
    if (!isStillShown(self)) {
        co_return;
    }
    // Offered without holding the window, as every sheet of a made file is.
    auto* sheet = new StampedCopySheet(this);
    // This runs after stamp has returned, so the path and title are captured by value. The page as
    // context cuts the connection if it is destroyed before the sheet is accepted.
    connect(sheet, &QDialog::accepted, this, [this, sheet, path = *saved, title] {
        if (sheet->choice() == StampedCopySheet::Choice::open) {
            FileOpenService::open(path);
        } else if (sheet->choice() == StampedCopySheet::Choice::share) {
            // Caught here because an exception must not leave a slot into Qt's event loop.
            try {
                FileShareService::shareFiles({path}, title);
            } catch (...) {
                showCaughtFailure(this);
            }
        }
    });
    SheetExits::show(sheet);
}

QCoro::Task<> EmployeeDocsScreen::addVersion(DocumentRecord document)
{
    const QPointer<QWidget> self(this);
    // The page can be gone by the time the picker returns, so the pointer is tested along with the
    // choice.
    const std::optional<PickedFile> picked = PathPicker::pickFile(this, QStringLiteral("pdf"));
    if (!picked || !isStillShown(self)) {
        co_return;
    }
    // Read here, not inside the awaited write: a file gone since it was picked is a failure to
    // tell, not one lost with the dropped task.
    QByteArray bytes;
    try {
        bytes = picked->readAsBytes();
    } catch (...) {
        showCaughtFailure(self);
        co_return;
    }
    const bool added =
        co_await awaitDone(self, m_state.addVersion(document, std::move(bytes), picked->name()));
    // The message and the new read follow only a version that was added; otherwise the list stays
    // as it is.
    if (!added) {
        co_return;
    }
    SnackBar::show(this, QStringLiteral("Yeni sürüm eklendi."));
    co_await reload();
}

QCoro::Task<> EmployeeDocsScreen::showVersions(DocumentRecord document)
{
    const QPointer<QWidget> self(this);
    // Stops before the read below, which dereferences groupId and so needs it set.
    if (!document.groupId) {
        SnackBar::show(this, QStringLiteral("Bu belgenin tek sürümü var."));
        co_return;
    }
    // No second press while the versions are read, so a second sheet never opens.
    const std::optional<QList<DocumentRecord>> versions =
        co_await awaitValue(self, readBeforeAsking(self, m_state.getVersions(*document.groupId)));
    if (!versions) {
        co_return;
    }
    // The sheet hands back the version chosen, or nothing, in which case nothing is opened.
    if (const std::optional<DocumentRecord> chosen =
            askDialog<VersionsSheet>(this, &VersionsSheet::chosen, *versions)) {
        co_await open(*chosen);
    }
}

QCoro::Task<> EmployeeDocsScreen::reassign(DocumentRecord document)
{
    // The inbox's person list under this screen's question and leave choice; a move that
    // fails shows it again on the person picked.
    auto* picker =
        new SegmentPersonPicker(m_state.employees(), this, QStringLiteral("Kime taşınsın?"),
                                QStringLiteral("İsimsize taşı"));
    // Named before the wait: GCC 12 mishandles a capturing lambda made inside a co_await.
    const std::function<QCoro::Task<std::optional<QString>>(std::optional<qint64>)> write =
        [this, document](std::optional<qint64> person) {
            // document is passed on without a move, since write may be called again after a failed
            // attempt.
            return m_state.assignDocument(document, person);
        };
    // Two levels of optional: the outer one is empty when no move was made, the inner one is what
    // assignDocument reported and may be empty after a move that worked. The outer one alone
    // decides on the reload.
    const std::optional<std::optional<QString>> learned =
        co_await writeFromDialog<std::optional<QString>, std::optional<qint64>>(
            this, picker, [picker] { return std::optional(picker->chosen()); }, write);
    if (learned) {
        DocumentFileActions::tellLearned(this, *learned);
        co_await reload();
    }
}

QCoro::Task<> EmployeeDocsScreen::moveToTrash(DocumentRecord document)
{
    // The id is dereferenced below, so a record without one ends the action here.
    if (!document.id) {
        co_return;
    }
    const bool moved = co_await DocumentFileActions::moveToTrash(this, m_state, *document.id);
    if (moved) {
        co_await reload();
    }
}

QCoro::Task<> EmployeeDocsScreen::shareAll()
{
    if (m_documents.isEmpty()) {
        co_return;
    }
    const QPointer<QWidget> self(this);
    // A copy, because a reload during one of the waits would replace m_documents under the loop.
    const QList<DocumentRecord> documents = m_documents;
    try {
        QStringList paths;
        for (const DocumentRecord& document : documents) {
            // Paths are fetched one after another, and one failure ends the whole share; zipOf in
            // contrast goes on without the file.
            paths.append(co_await DocumentOperations::openablePath(document));
        }
        FileShareService::shareFiles(
            paths, ownerName() + QStringLiteral(" belgeleri (%1)").arg(paths.size()));
    } catch (...) {
        showCaughtFailure(self);
    }
}

QCoro::Task<> EmployeeDocsScreen::printAll(bool direct)
{
    if (!m_documents.isEmpty()) {
        co_await printDocuments(m_documents, direct);
    }
}

QCoro::Task<> EmployeeDocsScreen::printDocuments(QList<DocumentRecord> documents, bool direct)
{
    const QPointer<QWidget> self(this);
    // The documents become one block of bytes, so a whole folder is handed over for printing in a
    // single call.
    const std::optional<QByteArray> bytes = co_await awaitWithProgress(
        self, QString(), kPrintFailed, DocumentOperations::printable(std::move(documents)));
    if (!bytes) {
        co_return;
    }
    try {
        if (direct) {
            PrintService::directPrint(this, *bytes);
        } else {
            PrintService::layoutPdf(*bytes);
        }
    } catch (...) {
        showCaughtFailure(self, kPrintFailed);
    }
}

namespace {

// Every document's file as this machine can read it, then the ZIP of them.
QCoro::Task<QString> zipOf(std::optional<Employee> person, QList<DocumentRecord> documents)
{
    // Runs parallel to documents: entry i is the file of document i. With the second of three out
    // of reach it holds path, empty, path; skipping the entry would shift the third file onto the
    // second document.
    QStringList localFiles;
    for (const DocumentRecord& document : documents) {
        try {
            localFiles.append(co_await DocumentOperations::openablePath(document));
        } catch (...) {
            // A file that cannot be had is left out, as a missing one.
            localFiles.append(QString());
        }
    }
    co_return co_await ExportOperations::zipDocuments(std::move(person), std::move(documents),
                                                      std::move(localFiles));
}

}  // namespace

QCoro::Task<> EmployeeDocsScreen::zipAll()
{
    if (m_documents.isEmpty()) {
        co_return;
    }
    const QPointer<QWidget> self(this);
    // Downloading and packing a person's papers takes a while: the spinner, as the prints have.
    const std::optional<QString> zip =
        co_await awaitWithProgress(self, QString(), kZipFailed, zipOf(m_person, m_documents));
    if (!zip) {
        co_return;
    }
    try {
        // The ZIP's file name without its folder serves as the title.
        FileShareService::shareFiles({*zip}, QFileInfo(*zip).fileName());
    } catch (...) {
        showCaughtFailure(self, kZipFailed);
    }
}
