#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <stop_token>

#include "engine/doc_category.h"
#include "models/document_record.h"
#include "models/employee.h"

// What one typed question over the archive found.
struct SmartSearchResult {
    // Shown after "Anladım: "; empty for an empty question.
    QString summary;
    QList<DocumentRecord> documents;
    // Tracked types the person lacks; only for a person's missing documents.
    QStringList missingTypes;
    std::optional<Employee> person;
};

// Reads a question as intentions over the documents: a person's name, "eksik", a document
// type, a year, expiry words and words for recently added documents; a question with none of
// them is searched as free text in titles, texts and types. Pure over the lists it is given;
// every comparison is made on NameMatcher::normalize forms.
class SmartSearch {
public:
    // The documents' folded titles, texts and types, made once per document list so that a
    // keystroke over a large archive does not fold every text again.
    class Index {
    public:
        Index() = default;
        explicit Index(const QList<DocumentRecord>& documents);
        // Adds the next document from its parts, folded at once; the texts need not be kept.
        void append(QStringView title, QStringView text, QStringView type);
        // The document's folded text and title joined by a blank, as AutoTags folds them.
        QString foldedTextAndTitle(qsizetype position) const;
        bool operator==(const Index& other) const = default;
        // The positions of the documents whose title, text or type holds the folded text,
        // in order; once `stop` is asked, what was found so far.
        QList<qsizetype> matching(const QString& folded, std::stop_token stop = {}) const;
        qsizetype size() const { return m_starts.size(); }

    private:
        // Every document's folded title, text and type, one after another, each part ended
        // by a line break so that no match spans two of them; folded text is plain ASCII.
        QByteArray m_text;
        QList<qsizetype> m_starts;
    };

    static SmartSearchResult run(const QString& query, const QList<Employee>& persons,
                                 const QList<DocumentRecord>& documents);
    // The same with an index made from `documents`.
    static SmartSearchResult run(const QString& query, const QList<Employee>& persons,
                                 const QList<DocumentRecord>& documents, const Index& index);
    // The same over the document types given instead of the program's catalogue: off the
    // window's thread the catalogue may be edited while the search reads it. Once `stop` is
    // asked (a newer question came), it ends early with nothing found.
    static SmartSearchResult run(const QString& query, const QList<Employee>& persons,
                                 const QList<DocumentRecord>& documents, const Index& index,
                                 const QList<DocCategory>& catalogue, std::stop_token stop = {});
};
