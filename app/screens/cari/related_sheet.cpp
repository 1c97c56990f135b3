/*
 * Shows a person's quotes or projects in one shared list layout. The two factories reduce their
 * records to title and subtitle rows, and the private constructor builds the list from those. The
 * caller gets back only an index.
 */
#include "screens/cari/related_sheet.h"

#include <QVBoxLayout>

#include "utils/turkish_format.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_view.h"
#include "widgets/cari_form_parts.h"

// Adds one row per quote in the given order and skips none, so the index in chosen() also fits the
// caller's list. forProjects() keeps the same rule.
RelatedSheet* RelatedSheet::forQuotes(const QList<Teklif>& quotes, QWidget* parent)
{
    QList<Row> rows;
    for (const Teklif& quote : quotes) {
        rows.append({TurkishFormat::formatMoney(quote.amount),
                     TurkishFormat::formatLongDateMs(quote.date)});
    }
    return new RelatedSheet(QStringLiteral("Açık Teklifler"), QStringLiteral("request_quote"), rows,
                            parent);
}

RelatedSheet* RelatedSheet::forProjects(const QList<Project>& projects, QWidget* parent)
{
    QList<Row> rows;
    for (const Project& project : projects) {
        rows.append({project.name, projectStatusLabel(project.status)});
    }
    return new RelatedSheet(QStringLiteral("Devam Eden Projeler"), QStringLiteral("construction"),
                            rows, parent);
}

RelatedSheet::RelatedSheet(const QString& title, const QString& icon, const QList<Row>& rows,
                           QWidget* parent)
    : QDialog(parent)
{
    QVBoxLayout* column =
        startSheet(this, QStringLiteral("relatedSheet"), title, {420, 420}).column;
    // The card lambda is called with a row index as text and outlives the constructor, so it holds
    // copies of `rows` and `icon`.
    CardListView* list = addCardList(
        column, this, QStringLiteral("relatedList"), rows.size(),
        [rows, icon](const QString& key) {
            const Row& row = rows.at(key.toInt());
            return CardListModel::Card{icon, row.title, row.subtitle};
        },
        CardListModel::Trailing::Chevron);
    connect(list, &QListView::clicked, this, [this](const QModelIndex& index) {
        // Closes before emitting, so the sheet is out of the way when the receiver opens the
        // chosen record.
        close();
        emit chosen(index.row());
    });
}
