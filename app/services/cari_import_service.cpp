/*
 * Turns spreadsheet rows or an e-invoice into movements that wait for review. Column titles are
 * folded and searched for keywords to guess each column's meaning, and the guess, possibly changed
 * by the user, then steers the reading of the rows. Both sources use the same two steps for the
 * person: a weak name match is discarded, and only a certain one preselects a stored person.
 * Nothing is stored here.
 */
#include "services/cari_import_service.h"

#include <cmath>

#include "engine/name_matcher.h"
#include "services/excel_import_service.h"

namespace {

// Keyword order outranks column order, so lists should start with their most specific words. For
// the titles "unvan" and "cari adi" the name keywords give column 1, because "cari adi" comes
// earlier in the list. Among titles holding the same keyword the leftmost wins.
std::optional<int> firstHolding(const QStringList& folded, const QStringList& keywords)
{
    for (const QString& keyword : keywords) {
        for (qsizetype i = 0; i < folded.size(); ++i) {
            if (folded.at(i).contains(keyword)) {
                return int(i);
            }
        }
    }
    return std::nullopt;
}

// An unset column, a negative index or a row shorter than the header gives a default cell, so
// callers need no bounds check of their own.
SheetCell cellAt(const SheetRow& row, const std::optional<int>& column)
{
    if (!column || *column < 0 || *column >= row.size()) {
        return {};
    }
    return row.at(*column);
}

// The person a row goes to by itself: only a certain match links.
qint64 targetFor(const std::optional<MatchResult>& match)
{
    // A match good enough to be kept but not certain stays in the row as a suggestion, while the
    // row still defaults to creating a person. A match without a stored id cannot be linked
    // either.
    if (match && match->score >= NameMatcher::kCertainThreshold && match->employee.id) {
        return *match->employee.id;
    }
    return ParsedCariRow::kCreate;
}

std::optional<MatchResult> acceptable(std::optional<MatchResult> match)
{
    if (!match || match->score < NameMatcher::kAcceptThreshold) {
        return std::nullopt;
    }
    return match;
}

}  // namespace

// Only the titles are normalised before the comparison, not these words, so a new keyword must be
// entered already folded. The same holds for the other keyword lists.
const QStringList& CariImportService::nameKeywords()
{
    static const QStringList words{QStringLiteral("cari adi"), QStringLiteral("cari unvani"),
                                   QStringLiteral("musteri"),  QStringLiteral("tedarikci"),
                                   QStringLiteral("unvan"),    QStringLiteral("ad soyad"),
                                   QStringLiteral("firma")};
    return words;
}

const QStringList& CariImportService::amountKeywords()
{
    static const QStringList words{QStringLiteral("tutar"), QStringLiteral("bakiye"),
                                   QStringLiteral("borc"), QStringLiteral("alacak")};
    return words;
}

const QStringList& CariImportService::typeKeywords()
{
    static const QStringList words{QStringLiteral("tur"), QStringLiteral("islem turu"),
                                   QStringLiteral("borc alacak")};
    return words;
}

const QStringList& CariImportService::dateKeywords()
{
    static const QStringList words{QStringLiteral("tarih"), QStringLiteral("islem tarihi")};
    return words;
}

const QStringList& CariImportService::dueDateKeywords()
{
    static const QStringList words{QStringLiteral("vade")};
    return words;
}

const QStringList& CariImportService::noteKeywords()
{
    static const QStringList words{QStringLiteral("aciklama"), QStringLiteral("not")};
    return words;
}

CariColumnGuess CariImportService::guessColumns(const QStringList& header)
{
    QStringList folded;
    folded.reserve(header.size());
    for (const QString& title : header) {
        // One entry per title, blank ones included, so that positions in the folded list remain
        // column numbers.
        folded.append(NameMatcher::normalize(title));
    }
    CariColumnGuess guess;
    guess.nameCol = firstHolding(folded, nameKeywords());
    guess.amountCol = firstHolding(folded, amountKeywords());
    guess.typeCol = firstHolding(folded, typeKeywords());
    guess.dateCol = firstHolding(folded, dateKeywords());
    guess.dueDateCol = firstHolding(folded, dueDateKeywords());
    guess.noteCol = firstHolding(folded, noteKeywords());
    return guess;
}

CariColumnGuess CariImportService::guessColumns(const SheetRow& header)
{
    return guessColumns(SheetCells::texts(header));
}

QList<ParsedCariRow> CariImportService::parseTable(const SheetTable& rows,
                                                   const CariColumnGuess& guess,
                                                   const QList<Employee>& persons)
{
    QList<ParsedCariRow> parsed;
    if (rows.isEmpty() || !guess.nameCol || !guess.amountCol) {
        return parsed;
    }
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const SheetRow& cells = rows.at(i);
        ParsedCariRow row;
        row.name = cellAt(cells, guess.nameCol).text.trimmed();
        if (row.name.isEmpty()) {
            continue;
        }
        // A cell without a readable amount does not drop the row; it comes through as a debt of 0
        // for the user to see.
        const double amount = cellAt(cells, guess.amountCol).amount().value_or(0);
        row.amount = std::abs(amount);
        row.tur = amount < 0 ? CariHareketTuru::odeme : CariHareketTuru::borc;
        // Recognised words in the type column overrule the sign: -250 alone is a payment of 250,
        // but with "borc" beside it a debt of 250. The payment words are tested first, so a text
        // holding both "borc" and "alacak" is a payment. Any other text leaves the sign's choice.
        if (guess.typeCol) {
            const QString type = NameMatcher::normalize(cellAt(cells, guess.typeCol).text);
            if (type.contains(QLatin1String("alacak")) || type.contains(QLatin1String("odeme")) ||
                type.contains(QLatin1String("tahsilat"))) {
                row.tur = CariHareketTuru::odeme;
            } else if (type.contains(QLatin1String("borc"))) {
                row.tur = CariHareketTuru::borc;
            }
        }
        const QList<MatchResult> ranked = NameMatcher::rank(row.name, persons);
        // With no persons to compare the ranking may be empty, and first() on an empty list is not
        // allowed.
        row.match = acceptable(ranked.isEmpty() ? std::nullopt
                                                : std::optional<MatchResult>(ranked.first()));
        if (guess.dateCol) {
            row.date = parseDate(cellAt(cells, guess.dateCol).text.trimmed());
        }
        if (guess.dueDateCol) {
            row.dueDate = parseDate(cellAt(cells, guess.dueDateCol).text.trimmed());
        }
        row.note = cellAt(cells, guess.noteCol).text.trimmed();
        // Must follow the assignment of row.match, which it reads.
        row.targetId = targetFor(row.match);
        parsed.append(std::move(row));
    }
    return parsed;
}

// Unlike in parseTable, the amount keeps its sign and the party name is neither trimmed nor
// checked for being empty.
ParsedCariRow CariImportService::fromInvoice(const UblInvoiceData& invoice,
                                             const QList<Employee>& persons)
{
    ParsedCariRow row;
    row.name = invoice.partyName;
    row.amount = invoice.amount;
    row.tur = CariHareketTuru::borc;
    row.date = invoice.issueDate;
    row.dueDate = invoice.dueDate;
    row.note = QStringLiteral("Fatura no: ") + invoice.invoiceNo;
    row.match = acceptable(NameMatcher::bestMatch(invoice.partyName, persons));
    row.targetId = targetFor(row.match);
    return row;
}

std::optional<QDateTime> CariImportService::parseDate(const QString& text)
{
    const std::optional<QDate> day = ExcelImportService::parseDate(text);
    if (!day) {
        return std::nullopt;
    }
    // A QDateTime made from a date and a time alone is in local time. Any time of day in the cell
    // is lost, since only the date comes back from the parser.
    return QDateTime(*day, QTime(0, 0));
}
