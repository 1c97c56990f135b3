#pragma once

#include <QLineEdit>
#include <QString>

#include <optional>

#include "utils/validators.h"

class QBoxLayout;
class QLabel;

// The one field for an amount a user types: a "₺" that stays before the number, the Turkish
// reading (TurkishFormat::parseAmount) in whole kuruş, and the field's own message for what
// its rule refuses (Validators::readAmount). Tests and spotlights find it by its objectName.
class MoneyField : public QLineEdit {
    Q_OBJECT
public:
    static inline const QString kMessage = QStringLiteral("Geçerli bir tutar girin");

    explicit MoneyField(QWidget* parent = nullptr);
    MoneyField(const QString& name, const Validators::AmountRule& rule, QWidget* parent);

    // A form's column: the label and the field named `name`.
    static MoneyField* addLabelled(QBoxLayout* column, QWidget* owner, const QString& label,
                                   const QString& name, const Validators::AmountRule& rule = {});
    // The same with its message label named `name` + "Error" under it, hidden until check()
    // refuses.
    static MoneyField* addTo(QBoxLayout* column, QWidget* owner, const QString& label,
                             const QString& name, const Validators::AmountRule& rule = {});

    void setRule(const Validators::AmountRule& rule) { m_rule = rule; }
    // A unit price keeps every decimal typed: the line it prices is rounded once
    // (Money::lineKurus), never the price itself.
    void setUnitPrice(bool unitPrice) { m_unitPrice = unitPrice; }
    const Validators::AmountRule& rule() const { return m_rule; }

    // The text read under the field's rule.
    Validators::AmountReading reading() const;
    // Whole kuruş; none for an empty optional field and for a refused text.
    std::optional<qint64> kurus() const;
    // The amount as a REAL column stores it (Money::lira of the kuruş, a unit price as typed); 0
    // when there is none.
    // A text left as setAmount wrote it gives that amount back unrounded: a record whose other
    // fields were edited keeps its figure.
    double amount() const;
    // Puts an amount in through the shared writer (TurkishFormat::fieldText): 0 leaves it empty.
    void setAmount(double lira);

    // The label that shows the field's message; an edit hides it again.
    void setMessageLabel(QLabel* label);
    QLabel* messageLabel() const { return m_message; }
    // True when the text is accepted; otherwise the message shows and the field takes the focus.
    bool check();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeSign();

    QLabel* m_sign;
    QLabel* m_message = nullptr;
    Validators::AmountRule m_rule;
    bool m_unitPrice = false;
    std::optional<double> m_given;
    QString m_givenText;
};
