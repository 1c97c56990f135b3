/*
 * Serves the parsed import rows to a review list through roles and takes the user's edits back in
 * setData. Most roles read one row alone, but the target label and the shared-person flag depend
 * on earlier rows too, so data() answers those itself from a list worked out on demand. Resets,
 * insertions, removals and data changes drop that list, and the next read rebuilds it in one pass.
 * setPersons fills the targets in which the labels are looked up and can be called again when the
 * people change.
 */
#include "screens/cari/cari_review_model.h"

#include <QHash>

#include <cmath>

#include "engine/name_matcher.h"
#include "operations/cari_import_operations.h"
#include "theme/material_shades.h"
#include "utils/turkish_format.h"

CariReviewModel::CariReviewModel(QObject* parent)
    : RowListModel({{Qt::DisplayRole, [](const ParsedCariRow& row) { return row.name; }},
                    {BadgeRole, [](const ParsedCariRow& row) { return badgeOf(row); }},
                    {BadgeColorRole,
                     [](const ParsedCariRow& row) {
                         // A row without a match has no score to judge, so it gets an invalid
                         // colour.
                         if (!row.match) {
                             return QColor();
                         }
                         // A score equal to the threshold already counts as certain and turns
                         // green.
                         return row.match->score >= NameMatcher::kCertainThreshold
                                    ? Shade::green800
                                    : Shade::yellow900;
                     }},
                    {DetailRole, [](const ParsedCariRow& row) { return detailOf(row); }},
                    {TurRole, [](const ParsedCariRow& row) { return int(row.tur); }},
                    {TargetRole, [](const ParsedCariRow& row) { return row.targetId; }},
                    {NewRoleRole, [](const ParsedCariRow& row) { return row.newRole; }}},
                   parent)
{
    // One changed row can alter the answer for later ones, so the whole list is dropped and not
    // patched. Slots run in the order they were connected, so a view attached later finds the list
    // already marked stale when it reads in its own slot.
    const auto stale = [this] { m_sharedValid = false; };
    connect(this, &QAbstractItemModel::modelReset, this, stale);
    connect(this, &QAbstractItemModel::rowsInserted, this, stale);
    connect(this, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(this, &QAbstractItemModel::dataChanged, this, stale);
    // Puts in the skip and create entries, so their labels can be found before any people are
    // given.
    setPersons({});
}

QVariant CariReviewModel::data(const QModelIndex& index, int role) const
{
    // Both branches index lists by row, so the row must be within bounds first; other indexes go
    // to the base.
    if (index.isValid() && index.row() < rows().size()) {
        if (role == TargetLabelRole) {
            return targetLabel(index.row());
        }
        if (role == SharesPersonRole) {
            return sharedPersons().at(index.row()) >= 0;
        }
    }
    return RowListModel::data(index, role);
}

// Walks the rows in order and remembers the first place of each key. With three alike rows to
// create at places 0, 2 and 3, the result there is -1, 0 and 0: later rows point to the first one,
// not to each other. The list has one entry per row, so callers may index it by row.
const QList<int>& CariReviewModel::sharedPersons() const
{
    if (!m_sharedValid) {
        m_shared.clear();
        m_shared.reserve(rows().size());
        QHash<QString, int> firstByKey;
        for (int place = 0; place < rows().size(); ++place) {
            const ParsedCariRow& row = rows().at(place);
            int first = -1;
            // Skipped and linked rows stay out of the hash. When the first of several alike rows
            // stops being new, the next one becomes the first.
            if (row.targetId == ParsedCariRow::kCreate) {
                const QString key = CariImportOperations::personKey(row.name);
                first = firstByKey.value(key, -1);
                if (first < 0) {
                    firstByKey.insert(key, place);
                }
            }
            m_shared.append(first);
        }
        m_sharedValid = true;
    }
    return m_shared;
}

void CariReviewModel::setPersons(const QList<Employee>& persons)
{
    m_targets = {{ParsedCariRow::kSkip, QStringLiteral("Atla")},
                 {ParsedCariRow::kCreate, QStringLiteral("Yeni kişi oluştur")}};
    // The id is read without a check, so each person that traders returns must have one.
    for (const Employee& person : Employee::traders(persons)) {
        m_targets.append({*person.id, QStringLiteral("Ekle: ") + person.fullName});
    }
    // An empty model has no first or last index to announce.
    if (!rows().isEmpty()) {
        emit dataChanged(index(0), index(int(rows().size()) - 1), {TargetLabelRole});
    }
}

// Each optional part brings its own separator, so an absent one leaves no gap: 50 with only the
// note "x" gives "₺50.00 · x".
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
    // Rounded to the nearest whole percent: a score of 0.947 becomes 94.7 and shows as "%95
    // eşleşme".
    return QStringLiteral("%") + QString::number(std::lround(row.match->score * 100)) +
           QStringLiteral(" eşleşme");
}

// Goes from the most specific answer to the least. The shared person must come first: such a row
// still has kCreate as its target, so the search below would label it as making a new person of
// its own.
QString CariReviewModel::targetLabel(int place) const
{
    const ParsedCariRow& row = at(place);
    if (const int first = sharedPersons().at(place); first >= 0) {
        return QStringLiteral("Ekle: ") + at(first).name + QStringLiteral(" (yeni kişi)");
    }
    for (const Target& target : m_targets) {
        if (target.id == row.targetId) {
            return target.label;
        }
    }
    // Linked by itself to a person who is neither customer nor supplier: the link stays.
    if (row.match && row.match->employee.id == row.targetId) {
        return QStringLiteral("Ekle: ") + row.match->employee.fullName;
    }
    // An id found in neither the targets nor the row's match is shown as a number, so the label is
    // never empty.
    return QStringLiteral("Ekle: #") + QString::number(row.targetId);
}

bool CariReviewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= rows().size()) {
        return false;
    }
    // The edit is made on a copy and put back whole, so a role refused below leaves the stored row
    // untouched.
    ParsedCariRow row = at(index.row());
    switch (role) {
    case TurRole:
        // Any number other than that of odeme becomes borc, so no value outside the two gets into
        // the row. The role below is narrowed in the same way, with "musteri" as the fallback.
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
    // The name cannot be edited here, and kind and role play no part in sharing, so only a new
    // target reaches beyond its own row.
    if (role == TargetRole) {
        // A row made new or no longer new changes which later rows share its person.
        emit dataChanged(this->index(0), this->index(int(rows().size()) - 1),
                         {TargetLabelRole, SharesPersonRole});
    }
    return true;
}

Qt::ItemFlags CariReviewModel::flags(const QModelIndex& index) const
{
    return RowListModel::flags(index) | Qt::ItemIsEditable;
}
