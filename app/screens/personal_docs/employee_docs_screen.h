#pragma once

#include <QDate>
#include <QList>

#include <optional>

#include <QCoroTask>

#include "models/document_record.h"
#include "models/employee.h"
#include "widgets/shell_page.h"

class AppState;
class CardListModel;
class CardListView;
class ListPageBody;
class QLabel;
class QMenu;
class QToolButton;

// The folder of one person's documents, or without a person "İsimsiz Belgeler", the documents
// that belong to nobody. On top, with a person, the health card; under it one card per
// document with its actions, and a menu of bulk actions over the whole folder. It loads once
// and again after each change it makes itself.
//
// Every file action takes its file from the current repository (the downloaded copy on a
// client, where the stored paths are the office machine's). New versions, versions, moving
// and trashing write this machine's archive, so a client does not offer them.
class EmployeeDocsScreen : public ShellPage {
    Q_OBJECT
public:
    EmployeeDocsScreen(AppState& state, std::optional<Employee> person, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    const QList<DocumentRecord>& documents() const { return m_documents; }
    CardListModel* model() const { return m_model; }
    CardListView* list() const { return m_list; }
    QToolButton* bulkButton() const { return m_bulk; }

    // Runs the action of that key on the document; an unknown key does nothing.
    QCoro::Task<> runAction(QString key, DocumentRecord document);

    // Bulk actions; each does nothing on an empty folder.
    QCoro::Task<> shareAll();
    QCoro::Task<> printAll(bool direct = false);
    QCoro::Task<> zipAll();

    // "{name}  ·  {dd.MM.yyyy}", "İsimsiz" without a person.
    static QString stampText(const std::optional<Employee>& person, const QDate& day);
    // The type, with "Belirsiz" shown as "Tür bilinmiyor".
    static QString typeLabel(const QString& docType);
    // "{pages} sayfa · {type label}", with " · v{n}" from version 2 on.
    static QString subtitleOf(const DocumentRecord& document);

private:
    struct Action;
    // The actions on one document this machine offers, in menu order.
    static QList<Action> actions();

    QCoro::Task<> reload();
    // The failure page's "Tekrar Dene": the unnamed folder's list is the state's, read again
    // first where its read failed.
    QCoro::Task<> retry();
    void showList();
    void showMenu(int row, const QPoint& globalPos);
    std::optional<DocumentRecord> documentAt(int row) const;

    QCoro::Task<> open(DocumentRecord document);
    QCoro::Task<> share(DocumentRecord document);
    // Reads every file in order; a failure anywhere prints nothing.
    QCoro::Task<> printDocuments(QList<DocumentRecord> documents, bool direct);
    QCoro::Task<> stamp(DocumentRecord document);
    QCoro::Task<> addVersion(DocumentRecord document);
    QCoro::Task<> showVersions(DocumentRecord document);
    QCoro::Task<> reassign(DocumentRecord document);
    QCoro::Task<> moveToTrash(DocumentRecord document);

    QString ownerName() const;

    AppState& m_state;
    std::optional<Employee> m_person;
    QList<DocumentRecord> m_documents;
    bool m_loading = true;
    QToolButton* m_bulk = nullptr;
    ListPageBody* m_body;
    QWidget* m_health = nullptr;
    QLabel* m_empty;
    CardListModel* m_model;
    CardListView* m_list;
};
