#pragma once

#include <QRectF>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

// A person as a card of a list: the ground, lighter under the pointer and marked for the person
// shown in the side panel, and the bold name over the elided subtitle. The badge at the start
// and what ends the card are the subclass's.
class PersonCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kCardHeight = 68;
    // Half the 8 pixels between two cards.
    static constexpr int kGap = 4;
    static constexpr int kPadding = 14;
    static constexpr int kBadgeRadius = 20;
    using SelectedId = std::function<std::optional<qint64>()>;
    // How the person in the side panel is marked: the secondary container with a primary
    // outline, or the primary container with the name in its own text colour.
    enum class Highlight { outlined, tinted };

    // `idRole` gives a row's person id, compared with `selected`.
    PersonCardDelegate(SelectedId selected, int idRole, Highlight highlight,
                       QObject* parent = nullptr);

    // The card takes the view's width, whatever it is now.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    struct Card {
        QRectF rect;
        QRectF badge;
        bool highlighted = false;
    };
    // Paints the card's ground; gives where the card and its badge are.
    Card paintGround(QPainter* painter, const QStyleOptionViewItem& option,
                     const QModelIndex& index) const;
    // The name over the subtitle, from after the badge to `textRight`.
    void paintTexts(QPainter* painter, const Card& card, qreal textRight, const QString& name,
                    const QString& subtitle) const;

private:
    SelectedId m_selected;
    int m_idRole;
    Highlight m_highlight;
};
