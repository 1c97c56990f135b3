#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

class QPDF;
class QPDFPageObjectHelper;

// Every PDF the program writes with qpdf goes out through here, and every page it copies out
// of another program's PDF: what is written is read back and must hold exactly the pages that
// were asked for, so a page tree qpdf cannot follow never leaves an empty or short PDF behind.
class QpdfPages {
public:
    enum class Recovery { Attempt, Refuse };

    // Pages of one PDF to copy: the zero-based `pages` in their order (indexes outside the
    // document are skipped), or all of them when none are named. `pageCount` is how many pages
    // another reader found in it, when one did: the pages are then copied only when qpdf finds
    // as many, so that an index names the same page for both.
    struct Source {
        QString name;
        QByteArray bytes;
        std::optional<QList<int>> pages;
        std::optional<int> pageCount = std::nullopt;
    };

    // Opens `bytes`; one that opens without a password (also one locked only against
    // changes) is read. Throws PdfError naming `name`: PasswordProtected or Damaged.
    static void open(QPDF& pdf, const QByteArray& bytes, const QString& name, Recovery recovery);

    // The document's pages, each with what it inherits from the page tree made its own. Throws
    // PdfError(PagesLost) naming `name` when the tree gives no page, or not as many as it counts.
    static std::vector<QPDFPageObjectHelper> pagesOf(QPDF& pdf, const QString& name);

    // One new PDF of the sources' pages, in order, each copied with its own size and content.
    // Throws PdfError naming the source that cannot be opened or whose pages cannot all be
    // read, and AppError when the result would have no page.
    static QByteArray copy(const QList<Source>& sources, Recovery recovery);

    // The document written into memory. Throws AppError, and returns nothing, unless the
    // written file reads back with exactly `pages` pages (at least one).
    static QByteArray write(QPDF& pdf, int pages);
};
