#include "screens/cari/related_sheet.h"

#include <QLabel>
#include <QVBoxLayout>

#include "screens/cari/cari_form_parts.h"
#include "theme/app_theme.h"
#include "utils/turkish_format.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_view.h"

RelatedSheet* RelatedSheet::forQuotes(const QList<Teklif>& quotes, QWidget* parent)
{
    QList<Row> rows;
    for (const Teklif& quote : quotes) {
        rows.append({TurkishFormat::formatMoney(quote.amount),
                     TurkishFormat::formatLongDate(QDateTime::fromMSecsSinceEpoch(quote.date))});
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
    setObjectName(QStringLiteral("relatedSheet"));
    setWindowTitle(title);
    resize(420, 420);
    QVBoxLayout* column = sheetColumn(this);
    auto* heading = new QLabel(title, this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(AppThemeData::scaled(bold, 1.2));
    column->addWidget(heading);
    CardListView* list = addCardList(
        column, this, QStringLiteral("relatedList"), rows.size(),
        [rows, icon](const QString& key) {
            const Row& row = rows.at(key.toInt());
            return CardListModel::Card{icon, row.title, row.subtitle};
        },
        CardListModel::Trailing::Chevron);
    connect(list, &QListView::clicked, this, [this](const QModelIndex& index) {
        close();
        emit chosen(index.row());
    });
}
