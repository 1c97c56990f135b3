#pragma once

#include <QHash>
#include <QList>

#include <functional>
#include <optional>

#include <QCoroTask>

#include "engine/smart_search.h"
#include "screens/shell/shell_page.h"
#include "services/global_search_service.h"

class AppState;
class CardListModel;
class GlobalResultModel;
class LoadingStack;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
template <typename T>
class RecordTableModel;

// One typed question answered two ways at once: the smart document search over every
// document (through the repository, so a client searches the office's) and the other
// records of this machine whose names hold the text. Searches on every keystroke.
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

    void search(const QString& text);
    void openOther(int row);
    QCoro::Task<QString> openDocument(int row);
    QCoro::Task<QString> shareDocument(int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> loadDocuments();
    // This machine's own records, read at once from its database.
    QCoro::Task<> loadOthers();
    void showDocumentMenu(int row, const QPoint& globalPos);
    void redraw();

    AppState& m_state;
    QList<DocumentRecord> m_documents;
    SmartSearch::Index m_index;
    bool m_loaded = false;
    bool m_othersLoaded = false;
    GlobalSearchService::Sources m_sources;
    std::optional<SmartSearchResult> m_smart;
    QList<GlobalSearchResult> m_others;
    QHash<int, Opener> m_openers;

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
