/*
 * Answers a typed question from the archive's documents and from other records, and shows both
 * answers on one page. Two reads start with the page, and each one that succeeds asks the current
 * question again over what it brought. A question goes from search() into m_pending, through
 * startPendingSearch() to runSearch(), and its findings go through showFindings() to redraw().
 * Only one search runs at a time. m_generation numbers the questions, so a finished search can
 * tell whether it was overtaken. The reads and the search hold a QPointer to the page, because it
 * can be closed while they wait.
 */
#include "screens/search/search_screen.h"

#include <tuple>
#include <utility>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "engine/auto_tags.h"
#include "engine/category_store.h"
#include "operations/client_offers.h"
#include "operations/search_operations.h"
#include "providers/app_state.h"
#include "screens/cari/cari_screen.h"
#include "screens/cash/cash_screen.h"
#include "screens/ceksenet/cek_senet_screen.h"
#include "screens/filo/vehicle_screen.h"
#include "screens/projects/project_screen.h"
#include "screens/search/global_result_delegate.h"
#include "screens/search/global_result_model.h"
#include "screens/search/search_document_delegate.h"
#include "screens/stock/stok_screen.h"
#include "screens/teklif/teklif_screen.h"
#include "screens/zimmet/zimmet_screen.h"
#include "services/app_shortcut_registry.h"
#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "utils/free_aside.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_view.h"
#include "widgets/document_file_actions.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/loading_stack.h"
#include "widgets/page_stack.h"
#include "widgets/popup_actions.h"
#include "widgets/record_list_view.h"
#include "widgets/record_table_model.h"
#include "widgets/snack_bar.h"

namespace {

// A question not answered by then shows the spinner instead of the previous question's answer.
constexpr int kSlowSearchMs = 150;

// Builds the page of example questions that redraw() shows while there is no answer. Colours and
// fonts are taken from the theme once, at this call.
QWidget* hintsPage(QWidget* parent)
{
    const AppThemeData& theme = AppTheme::current();
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("searchHints"));
    QVBoxLayout* column = paddedColumn(page, {4, 16, 4, 4}, 8);
    column->addWidget(fontLabel(QStringLiteral("Şöyle sorabilirsin:"), theme.font(15, 600), page));
    for (const char* example : {"Selin'in eksik belgeleri", "bu ay süresi bitecek belgeler",
                                "2024 faturaları", "son eklenen belgeler", "sözleşme"}) {
        // The examples are plain char strings with Turkish letters, so they have to be read as
        // UTF-8.
        column->addWidget(new QLabel(
            QStringLiteral("›  \"") + QString::fromUtf8(example) + QStringLiteral("\""), page));
    }
    QLabel* note =
        fontLabel(QStringLiteral("Taranmış belgelerin içi (OCR) şu an sadece Android'de aranır."),
                  theme.font(11), page);
    note->setStyleSheet(QStringLiteral("color: %1;").arg(theme.scheme.onSurfaceVariant.name()));
    note->setWordWrap(true);
    column->addSpacing(8);
    column->addWidget(note);
    column->addStretch();
    return page;
}
}  // namespace

// Builds the widgets, then registers the openers, and starts the two reads last: a read runs up to
// its first wait inside this call, so whatever it touches has to exist by then.
SearchScreen::SearchScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Ara"), parent), m_state(state)
{
    setObjectName(QStringLiteral("searchScreen"));
    const AppThemeData& theme = AppTheme::current();
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("searchField"));
    m_field->setPlaceholderText(
        QStringLiteral("Örn: Selin'in eksik belgeleri, 2024 faturaları..."));
    m_field->setClearButtonEnabled(true);
    // Each change of the text is a new question, whether it comes from a key, the clear button or
    // code.
    connect(m_field, &QLineEdit::textChanged, this, &SearchScreen::search);
    m_slowSearch = new QTimer(this);
    m_slowSearch->setSingleShot(true);
    m_slowSearch->setInterval(kSlowSearchMs);
    connect(m_slowSearch, &QTimer::timeout, this, [this] {
        if (isSearching()) {
            m_stack->showLoading();
        }
    });
    body()->addWidget(m_field);

    m_stack = new LoadingStack(this);
    m_hints = hintsPage(m_stack);
    m_stack->addWidget(m_hints);

    m_results = new QWidget(m_stack);
    QVBoxLayout* column = paddedColumn(m_results, {0, 8, 0, 0}, 8);
    m_othersTitle = namedLabel(QStringLiteral("othersTitle"), theme.font(13, 600), m_results);
    column->addWidget(m_othersTitle);
    m_othersModel = new GlobalResultModel(this);
    m_othersStrip = new QListView(m_results);
    m_othersStrip->setObjectName(QStringLiteral("othersStrip"));
    m_othersStrip->setFlow(QListView::LeftToRight);
    m_othersStrip->setWrapping(false);
    // The view may measure one card and use its size for the others, so the delegate's size must
    // not depend on the record.
    m_othersStrip->setUniformItemSizes(true);
    m_othersStrip->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_othersStrip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_othersStrip->setFixedHeight(GlobalResultDelegate::kHeight + 14);
    m_othersStrip->setItemDelegate(new GlobalResultDelegate(m_othersStrip));
    m_othersStrip->setModel(m_othersModel);
    seeThroughList(m_othersStrip);
    connect(m_othersStrip, &QListView::clicked, this,
            [this](const QModelIndex& index) { openOther(index.row()); });
    column->addWidget(m_othersStrip);

    m_banner = wrappedLabel({}, m_results, QStringLiteral("understoodBanner"));
    m_banner->setStyleSheet(
        QStringLiteral("background: %1; color: %2; border-radius: 10px; padding: 10px 12px;")
            .arg(theme.scheme.secondaryContainer.name(), theme.scheme.onSecondaryContainer.name()));
    column->addWidget(m_banner);

    // Holds four pages: the missing types, two messages and the document list. redraw() picks one
    // from the answer.
    m_resultStack = new QStackedWidget(m_results);
    m_missingModel = new CardListModel(
        [](const QString& type) {
            // The key is the name of the missing type itself, so the card is built without a
            // lookup.
            return CardListModel::Card{QStringLiteral("cancel"), type, QStringLiteral("Eksik"),
                                       Shade::red800};
        },
        CardListModel::Trailing::None, CardListModel::BusyLook::Disabled, this);
    auto* missingList = new CardListView(m_resultStack);
    missingList->setObjectName(QStringLiteral("missingTypes"));
    missingList->setModel(m_missingModel);
    m_missingList = missingList;
    m_resultStack->addWidget(m_missingList);
    m_allPresent = centredMessage(QStringLiteral("Eksik belge yok — hepsi tam."),
                                  QStringLiteral("allPresent"), m_resultStack);
    m_resultStack->addWidget(m_allPresent);
    m_noResult = centredMessage(QStringLiteral("Sonuç bulunamadı."), QStringLiteral("noResult"),
                                m_resultStack);
    m_resultStack->addWidget(m_noResult);

    using Col = RecordTableModel<DocumentRecord>::Column;
    // The three columns have to keep the order of SearchDocumentDelegate::Column: title, subtitle,
    // tags.
    Col title{QStringLiteral("Belge"), [](const DocumentRecord& d) { return d.shownTitle(); }};
    title.decoration = [this](const DocumentRecord& d) -> QVariant {
        // When the document's person is not found, the variant stays empty and the delegate is
        // given no colour.
        const std::optional<Employee> person = m_state.employeeById(d.employeeId);
        return person ? QVariant(QColor::fromRgba(static_cast<QRgb>(person->color))) : QVariant();
    };
    m_documentModel = new RecordTableModel<DocumentRecord>(
        {title,
         {QStringLiteral("Kişi"),
          // A QString, not a builder holding the temporaries of this body.
          [this](const DocumentRecord& d) -> QString {
              // arg() fills the literal alone, before the name is put in front, so a percent sign
              // in a name is left as it is. A person named Selin with 3 pages gives "Selin · 3
              // sayfa".
              return m_state.personName(d.employeeId, AppState::kUnnamedPerson) +
                     QStringLiteral(" · %1 sayfa").arg(d.pageCount);
          }},
         {QStringLiteral("Etiketler"),
          // The page holds no texts: their topics are read from the folded ones.
          [this](const DocumentRecord& d) {
              // A record without an id, or with one the archive did not place, falls back to the
              // tags its own fields give.
              const auto position = d.id ? m_positions.constFind(*d.id) : m_positions.cend();
              const QStringList tags =
                  position == m_positions.cend()
                      ? AutoTags::tagsFor(d)
                      : AutoTags::tagsFor(d, m_index.foldedTextAndTitle(*position));
              return tags.join(QLatin1Char('\n'));
          }}},
        this);
    m_documentList = new QListView(m_resultStack);
    m_documentList->setObjectName(QStringLiteral("documentResults"));
    m_documentList->setUniformItemSizes(true);
    m_documentList->setSpacing(4);
    m_documentList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    seeThroughList(m_documentList);
    auto* delegate = new SearchDocumentDelegate(m_documentList);
    m_documentList->setItemDelegate(delegate);
    m_documentList->setModel(m_documentModel);
    connect(
        delegate, &SearchDocumentDelegate::menuClicked, this,
        [this](const QModelIndex& index, const QPoint& at) { showDocumentMenu(index.row(), at); });
    connect(m_documentList, &QListView::clicked, this,
            [this](const QModelIndex& index) { openDocument(index.row()); });
    m_resultStack->addWidget(m_documentList);
    column->addWidget(m_resultStack, 1);
    m_stack->addWidget(m_results);
    body()->addWidget(m_stack, 1);

    // Registering an opener also lets the search list that kind, because startPendingSearch()
    // passes on the keys of m_openers. The kind must match the type held in the record: std::get
    // throws when the record holds another type.
    setOpener(GlobalSearchKind::kasa, [this](const GlobalSearchResult& result) -> QWidget* {
        return new CashScreen(m_state, std::get<CashBook>(result.record));
    });
    setOpener(GlobalSearchKind::proje, [this](const GlobalSearchResult& result) -> QWidget* {
        return new ProjectScreen(m_state, std::get<Project>(result.record));
    });
    setOpener(GlobalSearchKind::teklif,
              [this](const GlobalSearchResult&) -> QWidget* { return new TeklifScreen(m_state); });
    setOpener(GlobalSearchKind::stok, [](const GlobalSearchResult& result) -> QWidget* {
        return new StokScreen(std::get<StokMalzeme>(result.record), false);
    });
    // The papers are this machine's: where the table hides their page, none is listed.
    if (ClientOffers::offers(QStringLiteral("ceksenet"))) {
        setOpener(GlobalSearchKind::ceksenet, [this](const GlobalSearchResult&) -> QWidget* {
            return new CekSenetScreen(m_state);
        });
    }
    // An item opens its worker's items; where the table hides them, no item is listed.
    if (ClientOffers::offers(QStringLiteral("zimmet"))) {
        setOpener(GlobalSearchKind::zimmet, [this](const GlobalSearchResult& result) -> QWidget* {
            const std::optional<Employee> worker =
                m_state.employeeById(std::get<ZimmetKaydi>(result.record).employeeId);
            // If the worker is not found there is no page, and openOther() then leaves the screen
            // as it is.
            return worker ? new ZimmetScreen(*worker) : nullptr;
        });
    }
    setOpener(GlobalSearchKind::filo, [this](const GlobalSearchResult& result) -> QWidget* {
        return new VehicleScreen(m_state, std::get<Vehicle>(result.record));
    });
    // An account lives on each machine: where the table hides it, no account result is listed.
    if (ClientOffers::offers(QStringLiteral("cari.hesap"))) {
        setOpener(GlobalSearchKind::cari, [this](const GlobalSearchResult& result) -> QWidget* {
            return new CariScreen(std::get<Employee>(result.record), &m_state);
        });
    }

    // Ctrl+F comes back to this field while the page lives.
    AppShortcutRegistry::registerSearch(m_field, [this] {
        m_field->setFocus();
        // The old question is selected, so that typing replaces it.
        m_field->selectAll();
    });
    m_stack->showLoading();
    loadDocuments();
    loadOthers();
}

SearchScreen::~SearchScreen()
{
    // The archive this page searched, its folded texts and what it found go on a pool thread:
    // when the state has let go of its copy meanwhile, this page holds the last share, and
    // fifty thousand records with their texts take longer than a frame to free. The list
    // lets go of its share first, so that the found records are the last share too. A search
    // still running has nobody to answer.
    m_stopRunning.request_stop();
    m_documentModel->setRows({});
    // Each member is exchanged for an empty one, so the member destructors that run after this
    // body on the GUI thread have almost nothing left to free.
    freeAside(std::tuple(std::exchange(m_documents, {}), std::exchange(m_index, {}),
                         std::exchange(m_positions, {}), std::exchange(m_smart, {}),
                         std::exchange(m_sources, {}), std::exchange(m_others, {})));
}

void SearchScreen::showEvent(QShowEvent* event)
{
    ShellPage::showEvent(event);
    // The question is typed at once, without a click into the field.
    m_field->setFocus();
}

void SearchScreen::setOpener(GlobalSearchKind kind, Opener opener)
{
    // A second opener for the same kind replaces the first. A search already running keeps the
    // list of kinds it was started with.
    m_openers.insert(int(kind), std::move(opener));
}

// Reads the archive, and is called again by the retry button after a failure. m_loaded turns true
// only on success, and until then redraw() shows no results.
QCoro::Task<> SearchScreen::loadDocuments()
{
    // The page can be destroyed during the wait below, so after it no member may be touched before
    // this pointer is checked.
    const QPointer<SearchScreen> self(this);
    SearchOperations::Archive archive;
    try {
        archive = co_await SearchOperations::archive();
    } catch (...) {
        // Without the documents there is nothing to answer with: the reason takes the page.
        if (self) {
            m_stack->failWithRetry(
                friendlyError(std::current_exception()), QStringLiteral("searchError"),
                [this] { loadDocuments(); }, QStringLiteral("Belgeler okunamadı"));
            redraw();
        }
        co_return;
    }
    if (!self) {
        // Nobody is left to use the archive, and freeing it here would hold up the GUI thread.
        freeAside(std::move(archive));
        co_return;
    }
    m_stack->clearFailure();
    // The three parts belong to one read: m_positions gives places in m_index, so replacing one
    // without the others would give documents the wrong texts.
    m_documents = std::move(archive.documents);
    m_index = std::move(archive.index);
    m_positions = std::move(archive.positions);
    m_loaded = true;
    // A question typed during the read was searched without documents, so it is asked again. With
    // an empty field this draws the hints in place of the spinner.
    search(m_query);
}

// Reads the other records independently of the documents, so either read may finish first.
QCoro::Task<> SearchScreen::loadOthers()
{
    const QPointer<SearchScreen> self(this);
    // A failed read leaves every list empty, and says so: the documents still answer.
    GlobalSearchService::Sources sources;
    try {
        sources = co_await SearchOperations::otherRecords(m_state.employees());
    } catch (...) {
        if (self) {
            SnackBar::show(this, QStringLiteral("Diğer kayıtlar okunamadı: ") +
                                     friendlyError(std::current_exception()));
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    m_sources = std::move(sources);
    m_othersLoaded = true;
    if (m_state.personsUnreadReason()) {
        // No person would answer: it is said why, rather than as if there were none.
        SnackBar::show(this, *m_state.personsUnread());
    }
    // If the documents are still being read, the findings of this search are kept but not drawn.
    // The end of loadDocuments() asks the question once more.
    search(m_query);
}

// Takes a new question and makes the earlier ones obsolete. If "2" is running as number 1 and "20"
// is typed, the number becomes 2, "20" waits in m_pending, and the search for "2" is told to stop.
// Once that one returns, its number 1 no longer matches, its findings are dropped, and "20"
// starts.
void SearchScreen::search(const QString& text)
{
    m_query = text;
    // An answer still on its way is to a question no longer asked: it is stopped, and the
    // latest question starts once it has.
    ++m_generation;
    // This only asks for a stop. The running search still has to return before m_searchRunning is
    // cleared, and without a running search the call has no effect.
    m_stopRunning.request_stop();
    // A blank question needs no worker. It is answered at once with no findings, which brings back
    // the hints, and the raised number keeps a search still running from overwriting them.
    if (text.trimmed().isEmpty()) {
        m_pending.reset();
        showFindings(std::nullopt, {});
        return;
    }
    // There is room for one waiting question, so when several are typed during a search only the
    // last one is run.
    m_pending = text;
    // A timer already running is not restarted, so the delay counts from the first unanswered
    // keystroke. With keys at 0 and 100 ms the spinner comes at 150 ms, not at 250; restarting
    // would put it off for as long as someone types quickly.
    if (!m_slowSearch->isActive()) {
        m_slowSearch->start();
    }
    startPendingSearch();
}

// Called both by search() and at the end of runSearch(), so a waiting question starts either at
// once or as soon as the running one is done.
void SearchScreen::startPendingSearch()
{
    if (!m_pending || m_searchRunning) {
        return;
    }
    SearchOperations::Corpus corpus;
    corpus.documents = m_documents;
    corpus.index = m_index;
    corpus.sources = m_sources;
    // The persons and, below, the categories are fetched for each search, so a change made since
    // the page opened counts from the next question on.
    corpus.sources.persons = m_state.employees();
    corpus.catalogue = CategoryStore::categories();
    // Only kinds with an opener are listed, so that a result shown can be acted on when tapped.
    for (auto opener = m_openers.cbegin(); opener != m_openers.cend(); ++opener) {
        corpus.listed.append(GlobalSearchKind(opener.key()));
    }
    // A stop source that was asked to stop stays that way, so each search needs a fresh one. With
    // the old one the new search would begin already stopped.
    m_stopRunning = std::stop_source();
    runSearch(*std::exchange(m_pending, std::nullopt), std::move(corpus),
              m_stopRunning.get_token());
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's locals would dangle after the first wait.
QCoro::Task<> SearchScreen::runSearch(QString query, SearchOperations::Corpus corpus,
                                      std::stop_token stop)
{
    const QPointer<SearchScreen> self(this);
    // Taken before the wait, so it is the number of the question passed in. Reading it afterwards
    // would make every answer look current.
    const int generation = m_generation;
    m_searchRunning = true;
    std::optional<SearchOperations::Findings> found;
    try {
        found =
            co_await SearchOperations::find(std::move(query), std::move(corpus), std::move(stop));
    } catch (...) {
        // Left empty: the previous answer stays.
    }
    if (!self) {
        freeAside(std::move(found));
        co_return;
    }
    // Cleared before the findings are shown, because a slot of resultsShown() may call search(),
    // which can then start its question directly.
    m_searchRunning = false;
    // A search stopped by a newer question ends up here however it finished, since search() raises
    // the number whenever it asks for a stop.
    if (generation != m_generation) {
        freeAside(std::move(found));
    } else if (found) {
        showFindings(std::move(found->smart), std::move(found->others));
    } else {
        // The previous answer is passed through showFindings() once more. That stops the timer,
        // replaces the spinner, and marks the question as answered, so isSearching() does not stay
        // true after a failure.
        showFindings(std::exchange(m_smart, {}), std::exchange(m_others, {}));
    }
    // A slot of the signal may have closed the page.
    if (self) {
        startPendingSearch();
    }
}

// Makes the given findings the current answer. No value for smart means there is no question,
// which redraw() shows as the hints.
void SearchScreen::showFindings(std::optional<SmartSearchResult> smart,
                                QList<GlobalSearchResult> others)
{
    m_slowSearch->stop();
    m_shownGeneration = m_generation;
    // The answer replaced may hold the last share of tens of thousands of found records.
    auto replaced = std::tuple(std::exchange(m_smart, std::move(smart)),
                               std::exchange(m_others, std::move(others)));
    // A new answer is drawn before the old one is handed over, so the models have let go of the
    // old rows and do not keep a share of them.
    redraw();
    freeAside(std::move(replaced));
    // Emitted last because a slot may close the page; nothing after it touches a member.
    emit resultsShown();
}

// Draws the page from m_loaded, m_smart and m_others alone, so it can be called after any change
// to them.
void SearchScreen::redraw()
{
    if (!m_loaded) {
        m_stack->showState(!m_stack->hasFailed(), m_hints);
        return;
    }
    // This returns before the models are set, so they keep the rows of the last answer behind the
    // hints.
    if (!m_smart) {
        m_stack->setCurrentWidget(m_hints);
        return;
    }
    m_stack->setCurrentWidget(m_results);
    m_othersModel->setRows(m_others);
    m_othersTitle->setText(
        QStringLiteral("Diğer Kayıtlar (%1)").arg(TurkishFormat::formatCount(m_others.size())));
    m_othersTitle->setVisible(!m_others.isEmpty());
    m_othersStrip->setVisible(!m_others.isEmpty());
    m_banner->setText(QStringLiteral("Anladım: ") + m_smart->summary);
    m_banner->setVisible(!m_smart->summary.isEmpty());

    m_missingModel->setKeys(m_smart->missingTypes);
    m_documentModel->setRows(m_smart->documents);
    // The order of the cases matters. Missing types come first. A question about one person whose
    // summary contains "eksik" but which has no missing types means that nothing is missing; it
    // must be caught before the empty document list, which would otherwise report that nothing was
    // found. This relies on that word being in the summary.
    if (!m_smart->missingTypes.isEmpty()) {
        m_resultStack->setCurrentWidget(m_missingList);
    } else if (m_smart->person && m_smart->summary.contains(QStringLiteral("eksik"))) {
        m_resultStack->setCurrentWidget(m_allPresent);
    } else if (m_smart->documents.isEmpty()) {
        m_resultStack->setCurrentWidget(m_noResult);
    } else {
        m_resultStack->setCurrentWidget(m_documentList);
    }
}

void SearchScreen::openOther(int row)
{
    // The row is a position in m_others, the same list redraw() gives to the strip's model.
    if (row < 0 || row >= m_others.size()) {
        return;
    }
    const GlobalSearchResult& result = m_others.at(row);
    // A kind without an opener yields an empty function, which the next line turns into no page.
    const Opener opener = m_openers.value(int(result.kind));
    QWidget* page = opener ? opener(result) : nullptr;
    if (!page) {
        return;
    }
    PageStack::pushOver(this, page);
}

void SearchScreen::showDocumentMenu(int row, const QPoint& globalPos)
{
    popupActions(
        this, QStringLiteral("documentMenu"),
        {{QStringLiteral("Aç"), QStringLiteral("openAction"), [this, row] { openDocument(row); }},
         {QStringLiteral("Paylaş"), QStringLiteral("shareAction"),
          [this, row] { shareDocument(row); }}},
        globalPos);
}

QCoro::Task<QString> SearchScreen::openDocument(int row)
{
    // The row count alone is not enough: while the hints are shown the model still holds the last
    // answer's rows, and m_smart tells that they no longer count. The check also covers the
    // dereference below. A refused row gives an empty string.
    if (!m_smart || row < 0 || row >= m_documentModel->rowCount()) {
        co_return QString();
    }
    co_return co_await DocumentFileActions::open(
        this, *m_documentModel->recordAt(m_documentModel->index(row, 0)));
}

QCoro::Task<QString> SearchScreen::shareDocument(int row)
{
    // The same condition as in openDocument(), for the same reason.
    if (!m_smart || row < 0 || row >= m_documentModel->rowCount()) {
        co_return QString();
    }
    co_return co_await DocumentFileActions::share(
        this, *m_documentModel->recordAt(m_documentModel->index(row, 0)));
}
