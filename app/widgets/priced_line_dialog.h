#pragma once

#include <QString>

#include <optional>

#include "widgets/form_dialog.h"

class MoneyField;
class QLabel;
class QLineEdit;

// A priced line's dialog (a quote's line, a project's unit-price item): the description, the
// unit and the quantity side by side, the unit price, each refused field with its message under
// it. "Kaydet" closes only with a description, a quantity above 0 and a price by the dialog's
// rule whose line amount still fits a kuruş-exact column. The fields are named by the dialog's
// prefix: prefix + "Description", "Unit", "Quantity", "UnitPrice", their messages + "Error",
// the button prefix + "Save".
class PricedLineDialog : public FormDialog {
    Q_OBJECT
public:
    // The price a line takes: above 0 as read or as given (a kept price of a fraction of a kuruş
    // too), or as the price field's own rule reads its text (a whole kuruş above 0).
    enum class Price { AboveZero, FieldRule };

    struct Line {
        QString description;
        QString unit;
        double quantity = 0;
        double unitPrice = 0;
    };

protected:
    struct Spec {
        QString prefix;
        QString quantityLabel;
        Price price;
    };
    PricedLineDialog(Spec spec, QWidget* parent);

    // Adds the fields under those so far, filled from `start`, and the answers; returns the
    // description's field.
    QLineEdit* addLineFields(const std::optional<Line>& start);
    // The line as typed, trimmed; a quantity that is no number is 0.
    Line typed() const;

    void check() override;

private:
    QByteArray nameOf(const char* suffix) const;

    Spec m_spec;
    QLineEdit* m_description = nullptr;
    QLineEdit* m_unit = nullptr;
    QLineEdit* m_quantity = nullptr;
    MoneyField* m_price = nullptr;
    QLabel* m_descriptionError = nullptr;
    QLabel* m_quantityError = nullptr;
    QLabel* m_priceError = nullptr;
};
