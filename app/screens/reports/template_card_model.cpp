#include "screens/reports/template_card_model.h"

#include <QStringList>

TemplateCardModel::TemplateCardModel(QObject* parent) : QAbstractListModel(parent) {}

void TemplateCardModel::setTemplates(const QList<ReportTemplate>& templates)
{
    beginResetModel();
    m_templates = templates;
    endResetModel();
}

std::optional<ReportTemplate> TemplateCardModel::templateAt(int row) const
{
    if (row < 1 || row > m_templates.size()) {
        return std::nullopt;
    }
    return m_templates[row - 1];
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

int TemplateCardModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_templates.size()) + 1;
}

QVariant TemplateCardModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const std::optional<ReportTemplate> saved = templateAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return saved ? saved->name : kDefaultTitle;
    case SubtitleRole:
        return subtitleOf(saved ? saved->columns : ReportTemplate::defaultKasaColumns());
    case IsDefaultRole:
        return !saved.has_value();
    case TemplateIdRole:
        return saved ? QVariant(saved->id) : QVariant();
    default:
        return {};
    }
}

QHash<int, QByteArray> TemplateCardModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(SubtitleRole, "subtitle");
    names.insert(IsDefaultRole, "isDefault");
    names.insert(TemplateIdRole, "templateId");
    return names;
}
