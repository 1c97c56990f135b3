#include "screens/cari/related_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "screens/cari/cari_form_parts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/turkish_format.h"
#include "widgets/tap_row.h"

RelatedSheet* RelatedSheet::forQuotes(const QList<Teklif>& quotes, QWidget* parent)
{
    QList<Row> rows;
    for (const Teklif& quote : quotes) {
        rows.append({TurkishFormat::formatMoney(quote.amount),
                     TurkishFormat::formatLongDate(QDateTime::fromMSecsSinceEpoch(quote.date))});
    }
    return new RelatedSheet(QStringLiteral("Açık Teklifler"), rows, parent);
}

RelatedSheet* RelatedSheet::forProjects(const QList<Project>& projects, QWidget* parent)
{
    QList<Row> rows;
    for (const Project& project : projects) {
        rows.append({project.name, projectStatusLabel(project.status)});
    }
    return new RelatedSheet(QStringLiteral("Devam Eden Projeler"), rows, parent);
}

RelatedSheet::RelatedSheet(const QString& title, const QList<Row>& rows, QWidget* parent)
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
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    auto* lines = new QVBoxLayout(list);
    lines->setContentsMargins(0, 0, 0, 0);
    const QColor text = palette().text().color();
    for (int i = 0; i < rows.size(); ++i) {
        auto* row = new TapRow(list);
        row->setObjectName(QStringLiteral("relatedRow_") + QString::number(i));
        auto* line = new QHBoxLayout(row);
        auto* texts = new QVBoxLayout;
        auto* main = new QLabel(rows[i].title, row);
        main->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont strong = main->font();
        strong.setBold(true);
        main->setFont(strong);
        auto* sub = new QLabel(rows[i].subtitle, row);
        sub->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(main);
        texts->addWidget(sub);
        line->addLayout(texts, 1);
        auto* chevron = new QLabel(row);
        chevron->setPixmap(MaterialIcons::pixmap(QStringLiteral("chevron_right"), text, 20));
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(chevron);
        lines->addWidget(row);
        connect(row, &TapRow::clicked, this, [this, i] {
            close();
            emit chosen(i);
        });
    }
    lines->addStretch();
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}
