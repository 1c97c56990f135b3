#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "models/satis_kalemi.h"
#include "models/stok_malzeme.h"

// The cart of the quick-sale counter: materials in the order they were added, each with the
// quantity and unit price as typed. Typed texts are read by the shared amount rule; a text
// that is no number counts as 0 in the readings, and firstUnread() names it before a sale.
class SatisCart {
public:
    struct Line {
        StokMalzeme material;
        QString quantityText;
        QString priceText;

        double miktar() const { return readNumber(quantityText); }
        double birimFiyat() const { return readNumber(priceText); }
        double tutar() const { return miktar() * birimFiyat(); }
    };

    const QList<Line>& lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.isEmpty(); }

    // Adds the material with quantity 1 and its sale price (empty when 0); a material already
    // in the cart gets one more instead. Yields the line's index and whether it is new.
    struct Added {
        int index;
        bool isNew;
    };
    Added add(const StokMalzeme& material);
    void remove(int index);
    void clear() { m_lines.clear(); }
    void setQuantityText(int index, const QString& text) { m_lines[index].quantityText = text; }
    void setPriceText(int index, const QString& text) { m_lines[index].priceText = text; }

    // The first line, in cart order, whose typed quantity or price is text that is no number
    // (an empty one is left to the sale's rules): its index, which field, and its message.
    struct Unread {
        int index;
        bool price;
        QString message;
    };
    std::optional<Unread> firstUnread() const;

    double total() const;
    // The sale lines in cart order, made now.
    QList<SatisKalemi> saleLines() const;

    // A typed number, 0 when the text is no number.
    static double readNumber(const QString& text);
    // The number as every amount field shows it (TurkishFormat::fieldText): "25", "2,5",
    // "1500"; zero is "0".
    static QString numberText(double value);
    // A quantity raised by an add: whole numbers without decimals, others as numberText.
    static QString quantityText(double value);

private:
    QList<Line> m_lines;
};
