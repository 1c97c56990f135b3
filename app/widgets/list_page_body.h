#pragma once

#include <QIcon>
#include <QMargins>
#include <QString>

#include <functional>

#include "widgets/list_read.h"
#include "widgets/loading_stack.h"

class FloatingActionButton;
class QAbstractItemModel;
class QPushButton;
class QVBoxLayout;

// The body of a list page under its title and head rows: the spinner until the first read
// ends, then the failure's page while the latest read failed, else the content. The content is
// a column of what the page puts above its results (chips, a count), then the results: the
// list while a row shows, else the empty state. The page's add button, where it has one,
// keeps to the page's bottom right corner.
class ListPageBody : public LoadingStack {
    Q_OBJECT
public:
    // How a failed read shows: its page is named `name`, with `icon` over `title`.
    struct Failure {
        QString name;
        QString icon = QStringLiteral("error_outline");
        ListRead::Wording wording = ListRead::Wording::sentence;
        QString title = QStringLiteral("Erişilemedi");
        ListRead::Later later = ListRead::Later::failurePage;
    };

    // `margins` are the content column's; the bottom one keeps the last row clear of the
    // add button where the list itself does not.
    ListPageBody(QWidget* page, const QMargins& margins, const Failure& failure);

    QWidget* content() const { return m_content; }
    // The empty state fills the body to its edges, outside the content's margins; the list
    // keeps them.
    void setEmptyOutsideMargins(bool outside) { m_emptyOutsideMargins = outside; }
    QVBoxLayout* column() const { return m_column; }
    // The parent for the list and the empty state before setResults(); made at the first
    // call, so that it follows what the page put above it among the content's children.
    QWidget* results();
    // results() for a page that places them itself (beside a side panel): setResults() then
    // leaves them where the page put them.
    QWidget* placedResults();
    ListRead* read() const { return m_read; }
    bool isLoading() const { return m_read->isLoading(); }
    const QString& errorText() const { return m_read->errorText(); }
    // Read and not failed: the content shows.
    bool isReady() const { return !isLoading() && !hasFailed(); }

    // Puts `list` and `empty` at the column's end, taking the room left; the content is
    // complete then.
    void setResults(QWidget* list, QWidget* empty);
    // The spinner, the failure, or the content with the list when `anyShown`, else the empty
    // state.
    void showResults(bool anyShown);

    // The add button's distance from the page's right and bottom edges.
    static constexpr int kFabMargin = 24;

    // The add button at the page's bottom right corner, kept there as the page is resized.
    FloatingActionButton* addFab(const QString& text, const QString& objectName);
    // What the add button covers of the results above the content's bottom margin: the room
    // a list keeps under its last row so that the button never hides it; 0 without a button.
    int roomForFab() const;
    FloatingActionButton* fab() const { return m_fab; }
    // Moves the add button into its corner above the page's other children.
    void placeFab();

    // Calls `refresh` whenever rows of `rows` come, go or are ordered anew.
    static void refreshOn(const QAbstractItemModel* rows, QObject* context,
                          const std::function<void()>& refresh);
    // The empty state's filled "add" button, as "İlk kaydı ekle"; with `icon` where given, else
    // the white "add".
    static QPushButton* firstButton(const QString& text, const QString& objectName,
                                    const QIcon& icon = {});

private:
    QWidget* m_page;
    QWidget* m_content;
    QVBoxLayout* m_column;
    QStackedWidget* m_results = nullptr;
    QWidget* m_list = nullptr;
    QWidget* m_empty = nullptr;
    ListRead* m_read;
    FloatingActionButton* m_fab = nullptr;
    QMargins m_margins;
    bool m_emptyOutsideMargins = false;
    bool m_resultsPlaced = false;
};
