#pragma once

#include <optional>

#include "models/report_template.h"
#include "widgets/row_list_model.h"

// The cards of the template page: first the fixed "Varsayılan" card, then one card per saved
// cash template in stored order. A card's row is its saved template, none for the default card.
class TemplateCardModel : public RowListModel<std::optional<ReportTemplate>> {
public:
    enum Role { SubtitleRole = Qt::UserRole + 1, IsDefaultRole, TemplateIdRole };

    static inline const QString kDefaultTitle = QStringLiteral("Varsayılan");

    explicit TemplateCardModel(QObject* parent = nullptr);

    // The default card followed by `templates`.
    void setTemplates(const QList<ReportTemplate>& templates);
    // The saved template of a card; none for the default card.
    std::optional<ReportTemplate> templateAt(int row) const;

    // The labels of the visible columns in their order, joined by ", ".
    static QString subtitleOf(const QList<TemplateColumn>& columns);
};
