#pragma once

#include <QStyledItemDelegate>

#include <functional>

class Employee;
class QAbstractItemModel;
class RecordListView;
template <typename T>
class RecordTableModel;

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

    // A list of these tiles over `shown` (`model` or a proxy over it); a tap hands the person
    // to `open`.
    static RecordListView* makeList(const QString& name, RecordTableModel<Employee>* model,
                                    QAbstractItemModel* shown, const Subtitle& subtitle,
                                    const std::function<void(const Employee&)>& open,
                                    QWidget* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    PersonAt m_personAt;
    Subtitle m_subtitle;
};
