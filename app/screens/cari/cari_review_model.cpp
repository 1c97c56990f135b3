#include "screens/cari/cari_review_model.h"

#include <cmath>

#include "engine/name_matcher.h"
#include "theme/material_shades.h"
#include "utils/turkish_format.h"

CariReviewModel::CariReviewModel(QObject* parent)
    : RowListModel(
          {{Qt::DisplayRole, [](const ParsedCariRow& row) { return row.name; }},
           {BadgeRole, [](const ParsedCariRow& row) { return badgeOf(row); }},
           {BadgeColorRole,
            [](const ParsedCariRow& row) {
                if (!row.match) {
                    return QColor();
                }
                return row.match->score >= NameMatcher::kCertainThreshold ? Shade::green800
                                                                          : Shade::yellow900;
            }},
           {DetailRole, [](const ParsedCariRow& row) { return detailOf(row); }},
           {TurRole, [](const ParsedCariRow& row) { return int(row.tur); }},
           {TargetRole, [](const ParsedCariRow& row) { return row.targetId; }},
           {TargetLabelRole, [this](const ParsedCariRow& row) { return targetLabel(row); }},
           {NewRoleRole, [](const ParsedCariRow& row) { return row.newRole; }}},
          parent)
{
    setPersons({});
}

void CariReviewModel::setPersons(const QList<Employee>& persons)
{
    m_targets = {{ParsedCariRow::kSkip, QStringLiteral("Atla")},
                 {ParsedCariRow::kCreate, QStringLiteral("Yeni kişi oluştur")}};
    for (const Employee& person : Employee::traders(persons)) {
        m_targets.append({*person.id, QStringLiteral("Ekle: ") + person.fullName});
    }
    if (!rows().isEmpty()) {
        emit dataChanged(index(0), index(int(rows().size()) - 1), {TargetLabelRole});
    }
}

QString CariReviewModel::detailOf(const ParsedCariRow& row)
{
    // The plain number as the file gave it: a point, two decimals, no grouping.
    QString detail = QStringLiteral("₺") + QString::number(row.amount, 'f', 2);
    if (row.date) {
        detail += QStringLiteral(" · ") + TurkishFormat::formatDate(*row.date);
    }
    if (row.dueDate) {
        detail += QStringLiteral(" · Vade: ") + TurkishFormat::formatDate(*row.dueDate);
    }
    if (!row.note.isEmpty()) {
        detail += QStringLiteral(" · ") + row.note;
    }
    return detail;
}

QString CariReviewModel::badgeOf(const ParsedCariRow& row)
{
    if (!row.match) {
        return QStringLiteral("Yeni");
    }
    return QStringLiteral("%") + QString::number(std::lround(row.match->score * 100)) +
           QStringLiteral(" eşleşme");
}

QString CariReviewModel::targetLabel(const ParsedCariRow& row) const
{
    for (const Target& target : m_targets) {
        if (target.id == row.targetId) {
            return target.label;
        }
    }
    // Linked by itself to a person who is neither customer nor supplier: the link stays.
    if (row.match && row.match->employee.id == row.targetId) {
        return QStringLiteral("Ekle: ") + row.match->employee.fullName;
    }
    return QStringLiteral("Ekle: #") + QString::number(row.targetId);
}

bool CariReviewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= rows().size()) {
        return false;
    }
    ParsedCariRow row = at(index.row());
    switch (role) {
    case TurRole:
        row.tur = value.toInt() == int(CariHareketTuru::odeme) ? CariHareketTuru::odeme
                                                               : CariHareketTuru::borc;
        break;
    case TargetRole:
        row.targetId = value.toLongLong();
        break;
    case NewRoleRole:
        row.newRole = value.toString() == QLatin1String("tedarikci") ? QStringLiteral("tedarikci")
                                                                     : QStringLiteral("musteri");
        break;
    default:
        return false;
    }
    replaceRow(index.row(), std::move(row));
    return true;
}

Qt::ItemFlags CariReviewModel::flags(const QModelIndex& index) const
{
    return RowListModel::flags(index) | Qt::ItemIsEditable;
}
