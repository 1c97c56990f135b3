#pragma once

#include <QHash>
#include <QList>

#include <functional>
#include <optional>
#include <stop_token>

#include <QCoroTask>

#include "engine/smart_search.h"
#include "operations/search_operations.h"
#include "services/global_search_service.h"
#include "widgets/shell_page.h"

class AppState;
class CardListModel;
class GlobalResultModel;
class LoadingStack;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class QTimer;
template <typename T>
class RecordTableModel;

// One typed question answered two ways at once: the smart document search over every
// document (through the repository, so a client searches the office's) and the other
// records of this machine whose names hold the text. Searches on every keystroke, on a worker
// thread: the latest question wins, and an answer to one asked before it is never shown.
class SearchScreen : public ShellPage {
    Q_OBJECT
public:
    explicit SearchScreen(AppState& state, QWidget* parent = nullptr);
    ~SearchScreen() override;

    // What a tap on an other record opens; kinds without a page are not listed.
    using Opener = std::function<QWidget*(const GlobalSearchResult&)>;
    void setOpener(GlobalSearchKind kind, Opener opener);

    QLineEdit* field() const { return m_field; }
    bool isLoaded() const { return m_loaded; }
    bool othersLoaded() const { return m_othersLoaded; }
    const std::optional<SmartSearchResult>& smartResult() const { return m_smart; }
    const QList<GlobalSearchResult>& otherResults() const { return m_others; }
    QLabel* banner() const { return m_banner; }
    QLabel* othersTitle() const { return m_othersTitle; }
    QStackedWidget* resultStack() const { return m_resultStack; }
    RecordTableModel<DocumentRecord>* documentModel() const { return m_documentModel; }
    // True from a question until its answer is shown (the hints, for an empty one).
    bool isSearching() const { return m_shownGeneration != m_generation; }

    void search(const QString& text);
    void openOther(int row);
    QCoro::Task<QString> openDocument(int row);
    QCoro::Task<QString> shareDocument(int row);

signals:
    // The answer to the latest question is shown.
    void resultsShown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> loadDocuments();
    // This machine's own records, read at once from its database.
    QCoro::Task<> loadOthers();
    // Starts the latest question on a worker unless one still runs: a superseded search is
    // stopped, and one at a time leaves the latest question every core.
    void startPendingSearch();
    QCoro::Task<> runSearch(QString query, SearchOperations::Corpus corpus, std::stop_token stop);
    void showFindings(std::optional<SmartSearchResult> smart, QList<GlobalSearchResult> others);
    void showDocumentMenu(int row, const QPoint& globalPos);
    void redraw();

    AppState& m_state;
    QList<DocumentRecord> m_documents;
    // The documents' folded texts, and where each document is in them by its id.
    SmartSearch::Index m_index;
    QHash<qint64, qsizetype> m_positions;
    bool m_loaded = false;
    bool m_othersLoaded = false;
    GlobalSearchService::Sources m_sources;
    std::optional<SmartSearchResult> m_smart;
    QList<GlobalSearchResult> m_others;
    QHash<int, Opener> m_openers;
    // The latest question asked, asked again when the records it is asked of arrive.
    QString m_query;
    // The latest question, not yet started.
    std::optional<QString> m_pending;
    bool m_searchRunning = false;
    std::stop_source m_stopRunning;
    int m_generation = 0;
    int m_shownGeneration = 0;
    QTimer* m_slowSearch;

    QLineEdit* m_field;
    LoadingStack* m_stack;
    QWidget* m_hints;
    QWidget* m_results;
    QLabel* m_othersTitle;
    QListView* m_othersStrip;
    GlobalResultModel* m_othersModel;
    QLabel* m_banner;
    QStackedWidget* m_resultStack;
    QListView* m_missingList;
    CardListModel* m_missingModel;
    QLabel* m_allPresent;
    QLabel* m_noResult;
    QListView* m_documentList;
    RecordTableModel<DocumentRecord>* m_documentModel;
};
