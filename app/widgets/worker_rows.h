#pragma once

#include <QColor>
#include <QString>

#include "theme/material_shades.h"
#include "widgets/person_card_delegate.h"
#include "widgets/record_table_model_base.h"

// What the leave and performance lists share: the roles of a worker's row, the tones and the
// texts of a balance, a score and a rate, and the card that draws a row.
namespace WorkerRows {

// After the roles every record list has.
enum Role {
    IdRole = RecordTableModelBase::IdRole,
    // The person's own colour, for the round badge.
    ColorRole = RecordTableModelBase::SortRole + 1,
    SubtitleRole,
    // The text at the end of the row and its colour.
    TrailingRole,
    TrailingColorRole,
    // A Material icon drawn in the person's colour on a tinted circle instead of the letter.
    LeadIconRole,
    // A Material icon at the end of the row, in the trailing colour, before any trailing text.
    TrailingIconRole,
    // True: the trailing text is a small label on a tint of its colour.
    TrailingBadgeRole,
};

inline const QColor kTeal(0x0E, 0x7C, 0x86);
inline const QColor kPurple(0x6A, 0x4C, 0x93);
inline const QColor kRed = Shade::red800;

// Red below 0, teal otherwise.
inline QColor balanceColor(int remainingDays)
{
    return remainingDays < 0 ? kRed : kTeal;
}
// Red below 3, purple otherwise.
inline QColor scoreColor(int score)
{
    return score < 3 ? kRed : kPurple;
}
// "★★★☆☆" for 3: the score filled, the rest of five hollow.
QString stars(int score);

}  // namespace WorkerRows

// One worker as a card: the badge with the first letter in the person's colour (or the row's
// icon on a tint of it), the name in bold, the subtitle, and at the end an icon and the trailing
// text in its colour, plain or as a label. The worker in the side panel is tinted.
class WorkerRowDelegate : public PersonCardDelegate {
    Q_OBJECT
public:
    explicit WorkerRowDelegate(SelectedId selected, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
