/*
 * Holds the segments of an import plan with the persons they may belong to, and words them for the
 * cards. The constructor gives the base model one function per role, each computing its value from
 * the segment when asked. The duplicate mark is the exception: it lives in a set of row positions
 * beside the plan, so data answers it before the base is reached. That works because rows are
 * replaced in place and never moved here.
 */
#include "screens/documents/segment_list_model.h"
#include "theme/material_shades.h"

#include <cmath>

namespace {
const QString kUnnamed = QStringLiteral("İsimsiz (atanmadı)");
}

SegmentListModel::SegmentListModel(QList<PlanSegment> plan, QList<Employee> persons,
                                   QObject* parent)
    : RowListModel(
          {{Qt::DisplayRole,
            [this](const PlanSegment& segment) {
                const Employee* person = personOf(segment);
                return person ? person->fullName : kUnnamed;
            }},
           {PagesRole,
            [](const PlanSegment& segment) {
                // Indexes count from 0 and pages from 1: indexes 2, 3, 4 read "3-5", a lone 2
                // reads "3", and an empty list reads "1". Only the first and last are looked at,
                // so a gap between them does not show.
                const int first =
                    segment.pageIndexes.isEmpty() ? 1 : segment.pageIndexes.first() + 1;
                const int last = segment.pageIndexes.isEmpty() ? 1 : segment.pageIndexes.last() + 1;
                const QString pages = first == last ? QString::number(first)
                                                    : QStringLiteral("%1-%2").arg(first).arg(last);
                return QStringLiteral("%1 · Sayfa %2").arg(segment.source.name, pages);
            }},
           {ChipTextRole,
            [](const PlanSegment& segment) {
                // Its pages could not be read: it is stored whole, as it came.
                if (!segment.source.unreadable.isEmpty()) {
                    // This replaces the text alone; the chip's colour still follows the
                    // confidence.
                    return QStringLiteral("Okunamadı — olduğu gibi saklanır");
                }
                QString text = chipText(segment.confidence());
                if (segment.match) {
                    // In "%%1" only the %1 is filled in and the first sign stays, the Turkish way
                    // of writing percent: a score of 0.874 gives " (%87)".
                    text += QStringLiteral(" (%%1)").arg(std::lround(segment.match->score * 100));
                }
                return text;
            }},
           {ChipColorRole,
            [](const PlanSegment& segment) { return chipColor(segment.confidence()); }},
           {AvatarColorRole,
            [this](const PlanSegment& segment) {
                const Employee* person = personOf(segment);
                return person ? QColor::fromRgba(static_cast<QRgb>(person->color)) : QColor();
            }}},
          parent),
      m_persons(std::move(persons))
{
    // The rows are set in the body, once m_persons is filled, because the role functions look
    // persons up there.
    setRows(std::move(plan));
}

int SegmentListModel::assignedCount() const
{
    int assigned = 0;
    for (const PlanSegment& segment : rows()) {
        // Any set id counts, even one that is not in m_persons and so shows as unnamed.
        if (segment.employeeId) {
            ++assigned;
        }
    }
    return assigned;
}

void SegmentListModel::setDuplicates(const QSet<int>& positions)
{
    m_duplicates = positions;
    // An empty model has no first and last index to announce.
    if (rowCount() > 0) {
        emit dataChanged(index(0), index(rowCount() - 1), {DuplicateRole});
    }
}

void SegmentListModel::setPerson(int position, std::optional<qint64> personId)
{
    if (position < 0 || position >= rowCount()) {
        return;
    }
    PlanSegment segment = at(position);
    segment.employeeId = personId;
    if (personId) {
        // A person chosen by hand did not come from the match, so its percentage must leave the
        // chip.
        segment.match.reset();
    }
    replaceRow(position, std::move(segment));
}

QString SegmentListModel::chipText(SegmentConfidence confidence)
{
    switch (confidence) {
    case SegmentConfidence::high:
        return QStringLiteral("Yüksek güven");
    case SegmentConfidence::medium:
        return QStringLiteral("Orta güven — kontrol et");
    case SegmentConfidence::low:
        return QStringLiteral("Düşük güven — kontrol et");
    case SegmentConfidence::needsOcr:
        return QStringLiteral("Taranmış — OCR gerekiyor");
    // Leaves the switch for the shared text below; with no default branch a compiler can warn
    // about a new enum value left out.
    case SegmentConfidence::unassigned:
        break;
    }
    return QStringLiteral("İsim bulunamadı");
}

QColor SegmentListModel::chipColor(SegmentConfidence confidence)
{
    switch (confidence) {
    case SegmentConfidence::high:
        return QColor(0x4C, 0xAF, 0x50);
    case SegmentConfidence::medium:
        return Shade::amber500;
    case SegmentConfidence::low:
        return Shade::deepOrange500;
    case SegmentConfidence::needsOcr:
        return QColor(0x60, 0x7D, 0x8B);
    case SegmentConfidence::unassigned:
        break;
    }
    return Shade::grey500;
}

const Employee* SegmentListModel::personOf(const PlanSegment& segment) const
{
    if (!segment.employeeId) {
        return nullptr;
    }
    for (const Employee& person : m_persons) {
        if (person.id == segment.employeeId) {
            // The pointer leads into m_persons and holds because nothing here changes that list
            // after construction.
            return &person;
        }
    }
    return nullptr;
}

QVariant SegmentListModel::data(const QModelIndex& index, int role) const
{
    if (role == DuplicateRole) {
        // An invalid index answers false rather than an empty value.
        return index.isValid() && m_duplicates.contains(index.row());
    }
    return RowListModel::data(index, role);
}
