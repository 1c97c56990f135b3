#pragma once

#include <QStyledItemDelegate>

#include <functional>

class Employee;

// Draws a person of the directory as a card: the avatar, the name, the subtitle (phone and
// document count) and the role badge at the end.
class PersonTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kTileHeight = 72;
    static constexpr int kAvatarRadius = 20;

    using PersonAt = std::function<const Employee*(const QModelIndex&)>;
    using Subtitle = std::function<QString(const Employee&)>;

    PersonTileDelegate(PersonAt personAt, Subtitle subtitle, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    PersonAt m_personAt;
    Subtitle m_subtitle;
};
