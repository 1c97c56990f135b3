#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class StokMalzeme;

// One line of the quick-sale cart: the material's name with "Sepetten çıkar", the typed
// quantity (with the material's unit) and unit price, and the line's amount under them.
class CartLineCard : public QFrame {
    Q_OBJECT
public:
    CartLineCard(const StokMalzeme& material, const QString& quantityText, const QString& priceText,
                 QWidget* parent = nullptr);

    // Writes a quantity the cart raised; typing is reported by quantityEdited only.
    void setQuantityText(const QString& text);
    void setAmount(double amount);
    // The field a refusal of the sale points at.
    QLineEdit* field(bool price) const { return price ? m_price : m_quantity; }

signals:
    void quantityEdited(const QString& text);
    void priceEdited(const QString& text);
    void removeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* m_quantity;
    QLineEdit* m_price;
    QLabel* m_amount;
};
