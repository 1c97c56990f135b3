#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// What the current-account import takes from one e-invoice: enough for one debt movement.
struct UblInvoiceData {
    // The party that is not the firm; never empty.
    QString partyName;
    // The root's own `ID`; never empty.
    QString invoiceNo;
    std::optional<QDateTime> issueDate;
    // As written in the invoice, in `currency`.
    double amount = 0;
    std::optional<QDateTime> dueDate;
    // The amount's ISO code, upper case; "TRY" when the invoice names none.
    QString currency = QStringLiteral("TRY");

    bool operator==(const UblInvoiceData& other) const = default;
};
