#include "screens/cari/cari_review_model.h"

#include <cmath>

#include "engine/name_matcher.h"
#include "theme/material_shades.h"
#include "utils/turkish_format.h"

CariReviewModel::CariReviewModel(QObject* parent) : QAbstractListModel(parent)
{
    setPersons({});
}

void CariReviewModel::setRows(QList<ParsedCariRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void CariReviewModel::removeRows(const QList<int>& places)
{
    QList<int> sorted = places;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    for (const int place : sorted) {
        if (place < 0 || place >= m_rows.size()) {
            continue;
        }
        beginRemoveRows({}, place, place);
        m_rows.removeAt(place);
        endRemoveRows();
    }
}

void CariReviewModel::setPersons(const QList<Employee>& persons)
{
    m_targets = {{ParsedCariRow::kSkip, QStringLiteral("Atla")},
                 {ParsedCariRow::kCreate, QStringLiteral("Yeni kişi oluştur")}};
    for (const Employee& person : persons) {
        if (person.id && (person.role == QLatin1String("musteri") ||
                          person.role == QLatin1String("tedarikci"))) {
            m_targets.append({*person.id, QStringLiteral("Ekle: ") + person.fullName});
        }
    }
    if (!m_rows.isEmpty()) {
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {TargetLabelRole});
    }
}

int CariReviewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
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

QVariant CariReviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const ParsedCariRow& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.name;
    case BadgeRole:
        return badgeOf(row);
    case BadgeColorRole:
        if (!row.match) {
            return QColor();
        }
        return row.match->score >= NameMatcher::kCertainThreshold ? Shade::green800
                                                                  : Shade::yellow900;
    case DetailRole:
        return detailOf(row);
    case TurRole:
        return int(row.tur);
    case TargetRole:
        return row.targetId;
    case TargetLabelRole:
        return targetLabel(row);
    case NewRoleRole:
        return row.newRole;
    default:
        return {};
    }
}

bool CariReviewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return false;
    }
    ParsedCariRow& row = m_rows[index.row()];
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
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags CariReviewModel::flags(const QModelIndex& index) const
{
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
}
