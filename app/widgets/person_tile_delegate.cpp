/*
 * Paints one person per row as a card and builds the list view that shows such rows. makeList()
 * joins the record model, the index model on display and a delegate; paint() then asks m_personAt
 * for the record behind a row and m_subtitle for its second line. The avatar is placed from the
 * card's left and the badge from its right, and the texts get the width left between them.
 */
#include "widgets/person_tile_delegate.h"

#include <QPainter>

#include "models/employee.h"
#include "widgets/person_avatar.h"
#include "widgets/person_role_style.h"
#include "widgets/record_list_view.h"
#include "widgets/record_table_model.h"
#include "widgets/tile_painter.h"

PersonTileDelegate::PersonTileDelegate(PersonAt personAt, Subtitle subtitle, QObject* parent)
    : QStyledItemDelegate(parent), m_personAt(std::move(personAt)), m_subtitle(std::move(subtitle))
{}

RecordListView* PersonTileDelegate::makeList(const QString& name, RecordTableModel<Employee>* model,
                                             QAbstractItemModel* shown, const Subtitle& subtitle,
                                             const std::function<void(const Employee&)>& open,
                                             QWidget* parent)
{
    // The delegate is the list's child and goes with it. Both lambdas below hold `model` as a bare
    // pointer, so it must outlive the list.
    auto* list = new RecordListView(parent);
    list->setObjectName(name);
    list->setModel(shown);
    // Holds because sizeHint() gives the same height for every row.
    list->setUniformItemSizes(true);
    list->setItemDelegate(new PersonTileDelegate(
        [model](const QModelIndex& index) { return model->recordAt(index); }, subtitle, list));
    // The index comes from `shown`, so recordAt() has to take a proxy's index when a proxy is on
    // display.
    QObject::connect(list, &QListView::clicked, parent, [model, open](const QModelIndex& index) {
        if (const Employee* person = model->recordAt(index)) {
            open(*person);
        }
    });
    return list;
}

QSize PersonTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kTileHeight + 2 * TilePainter::kGap};
}

void PersonTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    // A row without a record stays blank; leaving before save() keeps save() and restore() paired.
    const Employee* found = m_personAt(index);
    if (!found) {
        return;
    }
    const Employee& person = *found;
    const QString subtitle = m_subtitle(person);
    const QString& role = person.role;

    painter->save();
    const QRectF card = TilePainter::ground(painter, option);
    const int radius = kAvatarRadius;
    const QPointF avatarAt(card.left() + TilePainter::kPadding, card.center().y() - radius);
    painter->drawPixmap(
        avatarAt, PersonAvatar::pixmap(person, radius, painter->device()->devicePixelRatioF()));

    QFont badgeFont = option.font;
    badgeFont.setPointSizeF(11);
    badgeFont.setWeight(QFont::DemiBold);
    const QRectF badge = TilePainter::badge(painter, card, card.right() - TilePainter::kPadding,
                                            PersonRoleStyle::label(role),
                                            PersonRoleStyle::color(role), badgeFont, 0.14);
    // Drawn after the badge, whose left edge bounds the texts: they run from 14 past the avatar's
    // width of 40 to 12 before the badge.
    TilePainter::texts(painter, card, avatarAt.x() + 2 * radius + 14, badge.left() - 12,
                       person.fullName, subtitle, 500);
    painter->restore();
}
