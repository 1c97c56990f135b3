#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "theme/app_theme.h"
#include "widgets/person_card_delegate.h"

namespace {

constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kWidth = 400;

// A card with no badge nor end: only what the shared part draws.
class BareCard : public PersonCardDelegate {
public:
    using PersonCardDelegate::PersonCardDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        painter->save();
        const Card card = paintGround(painter, option, index);
        paintTexts(painter, card, card.rect.right() - kPadding, QStringLiteral("Ayşe Yılmaz"),
                   QStringLiteral("Müşteri"));
        painter->restore();
    }
};

class PersonCardDelegateTest : public UiTestEnvironment {};

// The person in the side panel is marked in the look its list asks for; the others keep the
// plain ground. The top edge shows the outline alone.
TEST_F(PersonCardDelegateTest, ThePersonInTheSidePanelIsMarkedInItsListsLook)
{
    const auto& scheme = AppTheme::current().scheme;
    struct Case {
        const char* label;
        PersonCardDelegate::Highlight look;
        std::optional<qint64> selected;
        QColor ground;
        bool outlined;
    };
    const Case cases[] = {
        {"another selected", PersonCardDelegate::Highlight::outlined, 8, scheme.surfaceContainerLow,
         false},
        {"none selected", PersonCardDelegate::Highlight::tinted, std::nullopt,
         scheme.surfaceContainerLow, false},
        {"outlined", PersonCardDelegate::Highlight::outlined, 7, scheme.secondaryContainer, true},
        {"tinted", PersonCardDelegate::Highlight::tinted, 7, scheme.primaryContainer, false},
    };
    QStandardItemModel model;
    auto* row = new QStandardItem;
    row->setData(qint64(7), kIdRole);
    model.appendRow(row);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const BareCard delegate([&c] { return c.selected; }, kIdRole, c.look);
        const QSize size = delegate.sizeHint({}, model.index(0, 0));
        EXPECT_EQ(size.height(), PersonCardDelegate::kCardHeight + 2 * PersonCardDelegate::kGap);
        QImage image(kWidth, size.height(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, kWidth, size.height());
        {
            QPainter painter(&image);
            delegate.paint(&painter, option, model.index(0, 0));
        }
        // Inside the card, between the badge and the name, and on its top edge.
        const QPoint inside(PersonCardDelegate::kPadding / 2, size.height() / 2);
        const QPoint edge(kWidth / 2, PersonCardDelegate::kGap);
        EXPECT_EQ(image.pixelColor(inside), c.ground);
        EXPECT_EQ(image.pixelColor(edge) != c.ground, c.outlined);
    }
}

}  // namespace
