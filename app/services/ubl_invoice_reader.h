#pragma once

#include <QString>

#include <optional>

#include "services/ubl_invoice_data.h"

// Reads a Turkish e-invoice or e-archive invoice (UBL-TR XML) for the current-account import:
// the counterparty, the number, the dates and the payable amount. Elements are found by their
// local names, whatever their prefixes. Stateless; never throws.
class UblInvoiceReader {
public:
    static inline const QString kNotRecognised =
        QStringLiteral("Bu XML bir e-Fatura/e-Arşiv (UBL-TR) olarak tanınamadı.");

    struct Outcome {
        std::optional<UblInvoiceData> invoice;
        // Why there is none, as the user reads it.
        QString refusal;
    };

    // The invoice, or why it cannot be imported: kNotRecognised for anything that is no
    // readable invoice (an XML with a DTD included), the currency sentence for an amount in
    // another currency than lira. `ownTaxId` (trimmed; empty counts as none) tells which side
    // is the firm.
    static Outcome read(const QString& xml, const QString& ownTaxId);
    // The invoice alone.
    static std::optional<UblInvoiceData> parse(const QString& xml, const QString& ownTaxId)
    {
        return read(xml, ownTaxId).invoice;
    }

    // "Bu fatura USD cinsinden; yalnızca TL (TRY) faturalar içe aktarılabilir."
    static QString currencyRefusal(const QString& currency);
    // The local part of a qualified name: up to and including the first colon goes, unless
    // that colon comes first.
    static QString localName(const QString& qualifiedName);
};
