#pragma once

#include <QAbstractListModel>
#include <QList>

#include <optional>

#include "models/report_template.h"

// The cards of the template page: first the fixed "Varsayılan" card, then one card per saved
// cash template in stored order.
class TemplateCardModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SubtitleRole = Qt::UserRole + 1, IsDefaultRole, TemplateIdRole };

    static inline const QString kDefaultTitle = QStringLiteral("Varsayılan");

    explicit TemplateCardModel(QObject* parent = nullptr);

    void setTemplates(const QList<ReportTemplate>& templates);
    // The saved template of a card; none for the default card.
    std::optional<ReportTemplate> templateAt(int row) const;

    // The labels of the visible columns in their order, joined by ", ".
    static QString subtitleOf(const QList<TemplateColumn>& columns);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<ReportTemplate> m_templates;
};
