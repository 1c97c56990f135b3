/*
 * Builds the widget of one cart line and passes the user's edits on as signals. It does no
 * arithmetic and holds no numbers: the owner hands in texts, hears of changes through the signals
 * and writes the resulting amount back with setAmount.
 */
#include "screens/satis/cart_line_card.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "models/stok_malzeme.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/turkish_format.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/money_field.h"
#include "widgets/tile_painter.h"

namespace {

// A field with a fixed text before or after it, as the input's prefix or suffix.
QWidget* framedField(QLineEdit* field, const QString& suffix, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = edgeRow(box, 4);
    row->addWidget(field, 1);
    // A material without a unit gets no label, so the field takes the full width of the box.
    if (!suffix.isEmpty()) {
        row->addWidget(new QLabel(suffix, box));
    }
    return box;
}

}  // namespace

CartLineCard::CartLineCard(const StokMalzeme& material, const QString& quantityText,
                           const QString& priceText, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("cartLine"));
    const AppThemeData& theme = AppTheme::current();
    QVBoxLayout* column = paddedColumn(this, {14, 10, 10, 10}, 6);

    auto* head = new QHBoxLayout;
    QLabel* name =
        namedLabel(QStringLiteral("cartLineName"), theme.font(14, 600), this, material.name);
    // A long name breaks into more lines instead of pushing the remove button aside or widening
    // the card.
    name->setWordWrap(true);
    head->addWidget(name, 1);
    QToolButton* remove =
        headToolButton(QStringLiteral("cartLineRemove"), QStringLiteral("remove_shopping_cart"),
                       QStringLiteral("Sepetten çıkar"), this, theme.scheme.error, 20);
    remove->setAccessibleName(QStringLiteral("Sepetten çıkar"));
    connect(remove, &QToolButton::clicked, this, &CartLineCard::removeRequested);
    head->addWidget(remove);
    column->addLayout(head);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(2);
    // Captions sit in grid row 0 and fields in row 1, so each caption stays aligned with its field
    // whatever the widths.
    fields->addWidget(new QLabel(QStringLiteral("Miktar"), this), 0, 0);
    fields->addWidget(new QLabel(QStringLiteral("Birim fiyat"), this), 0, 1);
    m_quantity = new QLineEdit(quantityText, this);
    m_quantity->setObjectName(QStringLiteral("cartLineQuantity"));
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    fields->addWidget(framedField(m_quantity, material.unit, this), 1, 0);
    auto* price = new MoneyField(QStringLiteral("cartLinePrice"), {}, this);
    price->setUnitPrice(true);
    price->setText(priceText);
    // Kept as a plain QLineEdit so that field() can return either input through one type.
    m_price = price;
    fields->addWidget(price, 1, 1);
    column->addLayout(fields);
    // QLineEdit sends textEdited for the user's changes but not for setText. With textChanged, a
    // quantity written by setQuantityText would come back to the owner as if it had been typed.
    connect(m_quantity, &QLineEdit::textEdited, this, &CartLineCard::quantityEdited);
    connect(price, &QLineEdit::textEdited, this, &CartLineCard::priceEdited);

    m_amount = namedLabel(QStringLiteral("cartLineAmount"), theme.font(14, 700), this);
    m_amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(m_amount);
}

void CartLineCard::setQuantityText(const QString& text)
{
    m_quantity->setText(text);
}

void CartLineCard::setAmount(double amount)
{
    m_amount->setText(TurkishFormat::formatMoney(amount));
}

void CartLineCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The half pixel inset puts the edge on pixel centres, so an outline one pixel wide fills
    // whole pixels and is not cut off at the widget's border. QFrame's own painting is not called,
    // so no frame is drawn besides this.
    TilePainter::cardGround(&painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
