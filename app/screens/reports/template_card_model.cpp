/*
 * Presents a list of optional templates as rows, where an empty optional stands for the default
 * card, so each role function answers for both cases. The constructor fills the list through
 * setTemplates, which puts the default card at row 0 even when nothing is saved.
 */
#include "screens/reports/template_card_model.h"

#include <QStringList>

using SavedCard = std::optional<ReportTemplate>;

TemplateCardModel::TemplateCardModel(QObject* parent)
    : RowListModel(
          {{Qt::DisplayRole,
            [](const SavedCard& saved) { return saved ? saved->name : kDefaultTitle; }},
           {SubtitleRole,
            [](const SavedCard& saved) {
                return subtitleOf(saved ? saved->columns : ReportTemplate::defaultKasaColumns());
            }},
           {IsDefaultRole, [](const SavedCard& saved) { return !saved.has_value(); }},
           {TemplateIdRole,
            [](const SavedCard& saved) { return saved ? QVariant(saved->id) : QVariant(); }}},
          parent)
{
    setTemplates({});
}

void TemplateCardModel::setTemplates(const QList<ReportTemplate>& templates)
{
    QList<SavedCard> cards{std::nullopt};
    for (const ReportTemplate& saved : templates) {
        cards.append(saved);
    }
    setRows(std::move(cards));
}

std::optional<ReportTemplate> TemplateCardModel::templateAt(int row) const
{
    // A row out of range gives the same empty answer as row 0, so a caller cannot tell the two
    // apart. With two saved templates, rows 1 and 2 give a template and row 3 gives none.
    return row >= 0 && row < rows().size() ? at(row) : std::nullopt;
}

QString TemplateCardModel::subtitleOf(const QList<TemplateColumn>& columns)
{
    QStringList labels;
    for (const TemplateColumn& column : columns) {
        if (column.visible) {
            labels.append(column.label);
        }
    }
    return labels.join(QStringLiteral(", "));
}
