/*
 * Checks how an electronic invoice in UBL form is turned into the other party's name, an amount, a
 * number, a currency and two dates. InvoiceParts holds a valid invoice in pieces; a test replaces
 * or clears a piece and xml joins them into a document. The table from readerCases drives one
 * parameterised test that calls read for the result or its refusal, and parse for the same answer
 * without a reason. Dates and the splitting of prefixed names have tests of their own.
 */
#include <gtest/gtest.h>

#include "services/ubl_invoice_reader.h"

namespace {

// A small invoice: the firm (tax number 1111111111) sells to Acar Yapı (2222222222).
struct InvoiceParts {
    // May carry a prefix and attributes, as in "inv:Invoice xmlns:inv=...". The closing tag is
    // made from the part before the first space, here "inv:Invoice".
    QString root = QStringLiteral("Invoice");
    QString id = QStringLiteral("<cbc:ID>ABC2024000000123</cbc:ID>");
    QString issueDate = QStringLiteral("<cbc:IssueDate>2024-03-15</cbc:IssueDate>");
    // Empty at first, so the currency of the plain invoice comes from the currencyID on its
    // amounts.
    QString currencyCode;
    QString supplier = QStringLiteral(
        "<cac:AccountingSupplierParty><cac:Party>"
        "<cac:PartyIdentification><cbc:ID schemeID=\"VKN\">1111111111</cbc:ID>"
        "</cac:PartyIdentification>"
        "<cac:PartyLegalEntity><cbc:RegistrationName>Orvanta İnşaat Ltd.</cbc:RegistrationName>"
        "</cac:PartyLegalEntity></cac:Party></cac:AccountingSupplierParty>");
    QString customer = QStringLiteral(
        "<cac:AccountingCustomerParty><cac:Party>"
        "<cac:PartyIdentification><cbc:ID schemeID=\"VKN\">2222222222</cbc:ID>"
        "</cac:PartyIdentification>"
        "<cac:PartyLegalEntity><cbc:RegistrationName>Acar Yapı A.Ş.</cbc:RegistrationName>"
        "</cac:PartyLegalEntity></cac:Party></cac:AccountingCustomerParty>");
    QString payment = QStringLiteral(
        "<cac:PaymentTerms><cbc:PaymentDueDate>2024-04-14</cbc:PaymentDueDate>"
        "</cac:PaymentTerms>");
    // Both amounts are equal here; cases that need to tell them apart replace the whole block.
    QString totals = QStringLiteral(
        "<cac:LegalMonetaryTotal>"
        "<cbc:TaxInclusiveAmount currencyID=\"TRY\">1180.00</cbc:TaxInclusiveAmount>"
        "<cbc:PayableAmount currencyID=\"TRY\">1180.00</cbc:PayableAmount>"
        "</cac:LegalMonetaryTotal>");
    // When empty, xml writes the usual XML declaration. A case that sets it must supply the
    // declaration itself.
    QString prolog;

    // The pieces are joined in a fixed order without any checks, so a case can also produce a
    // document that is incomplete or not well formed.
    QString xml() const
    {
        const QString head = prolog.isEmpty()
                                 ? QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
                                 : prolog;
        // The reader goes by local names: the prefixes matter, not the namespaces behind them.
        return head +
               QStringLiteral(
                   "<%1 xmlns=\"urn:orvanta-test:fatura\" "
                   "xmlns:cac=\"urn:orvanta-test:fatura:cac\" "
                   "xmlns:cbc=\"urn:orvanta-test:fatura:cbc\">")
                   .arg(root) +
               QStringLiteral("<cbc:UBLVersionID>2.1</cbc:UBLVersionID>") + id + issueDate +
               currencyCode + supplier + customer + payment + totals +
               QStringLiteral("</%1>").arg(root.section(QLatin1Char(' '), 0, 0));
    }
};

struct ReaderCase {
    const char* name;
    // Edits a fresh InvoiceParts for the case; an empty body leaves the plain invoice.
    std::function<void(InvoiceParts&)> change;
    // The firm's own tax number decides which side is the other party. If it matches the customer,
    // the supplier is named; if it matches the supplier, is empty or matches neither, the customer
    // is. Spaces around it do not matter, as the " 2222222222 " case shows.
    QString ownTaxId;
    // Expected: none, or these values.
    std::optional<QString> party;
    // Compared only when a party is expected, and must then be set, since the test dereferences
    // it.
    std::optional<double> amount;
    // The exact text expected when nothing is read; it stays empty for invoices that succeed.
    QString refusal = {};
};

const QString kAcar = QStringLiteral("Acar Yapı A.Ş.");
const QString kFirm = QStringLiteral("Orvanta İnşaat Ltd.");
const QString kUnknown = UblInvoiceReader::kNotRecognised;

// Each entry gives the name, the change, the own tax number, the expected party and amount, and
// for failures the refusal. Most entries change a single piece of the plain invoice, so a failing
// case points to one rule.
std::vector<ReaderCase> readerCases()
{
    return {
        {"plain", [](InvoiceParts&) {}, {}, kAcar, 1180.0},
        {"prefixedRoot",
         [](InvoiceParts& p) { p.root = QStringLiteral("inv:Invoice xmlns:inv=\"urn:x\""); },
         {},
         kAcar,
         1180.0},
        {"creditNoteIsNone",
         [](InvoiceParts& p) { p.root = QStringLiteral("CreditNote"); },
         {},
         std::nullopt,
         std::nullopt,
         kUnknown},
        {"taxInclusiveWhenPayableEmpty",
         [](InvoiceParts& p) {
             // The payable amount holds just a space, which counts as empty, so the tax-inclusive
             // amount is used in its place.
             p.totals = QStringLiteral(
                 "<cac:LegalMonetaryTotal><cbc:TaxInclusiveAmount>1180.00</cbc:TaxInclusiveAmount>"
                 "<cbc:PayableAmount currencyID=\"TRY\"> </cbc:PayableAmount>"
                 "</cac:LegalMonetaryTotal>");
         },
         {},
         kAcar,
         1180.0},
        {"turkishNumberIsNone",
         [](InvoiceParts& p) {
             // A comma is not accepted in an amount. Reading 1.180,00 as 1.18 would be wrong by a
             // factor of a thousand, so the whole invoice is turned down.
             p.totals = QStringLiteral(
                 "<cac:LegalMonetaryTotal><cbc:PayableAmount>1.180,00</cbc:PayableAmount>"
                 "</cac:LegalMonetaryTotal>");
         },
         {},
         std::nullopt,
         std::nullopt,
         kUnknown},
        {"groupedNumberIsNone",
         [](InvoiceParts& p) {
             // Grouping is turned down as well, even where the decimal point is the expected one.
             p.totals = QStringLiteral(
                 "<cac:LegalMonetaryTotal><cbc:PayableAmount>1,180.00</cbc:PayableAmount>"
                 "</cac:LegalMonetaryTotal>");
         },
         {},
         std::nullopt,
         std::nullopt,
         kUnknown},
        {"exponentReads",
         [](InvoiceParts& p) {
             // The number may have an exponent: 1.18E3 is 1180.
             p.totals = QStringLiteral(
                 "<cac:LegalMonetaryTotal><cbc:PayableAmount>1.18E3</cbc:PayableAmount>"
                 "</cac:LegalMonetaryTotal>");
         },
         {},
         kAcar,
         1180.0},
        {"noTotalsIsNone",
         [](InvoiceParts& p) { p.totals.clear(); },
         {},
         std::nullopt,
         std::nullopt,
         kUnknown},
        {"ownTaxIdIsTheSupplier", [](InvoiceParts&) {}, QStringLiteral("1111111111"), kAcar,
         1180.0},
        {"ownTaxIdIsTheCustomer", [](InvoiceParts&) {}, QStringLiteral(" 2222222222 "), kFirm,
         1180.0},
        {"ownTaxIdOnNeitherSide", [](InvoiceParts&) {}, QStringLiteral("9999999999"), kAcar,
         1180.0},
        {"companyIdAfterPartyIdentification",
         [](InvoiceParts& p) {
             // The registry number comes first; the tax number stands later, in the tax scheme.
             p.customer = QStringLiteral(
                 "<cac:AccountingCustomerParty><cac:Party>"
                 "<cac:PartyIdentification><cbc:ID schemeID=\"MERSISNO\">0123</cbc:ID>"
                 "</cac:PartyIdentification>"
                 "<cac:PartyTaxScheme><cbc:CompanyID>2222222222</cbc:CompanyID>"
                 "</cac:PartyTaxScheme>"
                 "<cac:PartyLegalEntity><cbc:RegistrationName>Acar Yapı A.Ş.</cbc:RegistrationName>"
                 "</cac:PartyLegalEntity></cac:Party></cac:AccountingCustomerParty>");
         },
         QStringLiteral("2222222222"), kFirm, 1180.0},
        {"firstPartyIdentificationCounts",
         [](InvoiceParts& p) {
             // Only the first identification of a party is looked at. It is 0123, so the own
             // number in the second one is not found, and the customer stays the other party. In
             // the case above the same number is found because it stands in CompanyID. The name
             // here comes from PartyName, as there is no legal entity.
             p.customer = QStringLiteral(
                 "<cac:AccountingCustomerParty><cac:Party>"
                 "<cac:PartyIdentification><cbc:ID schemeID=\"MERSISNO\">0123</cbc:ID>"
                 "</cac:PartyIdentification>"
                 "<cac:PartyIdentification><cbc:ID schemeID=\"VKN\">2222222222</cbc:ID>"
                 "</cac:PartyIdentification>"
                 "<cac:PartyName><cbc:Name>Acar Yapı A.Ş.</cbc:Name></cac:PartyName>"
                 "</cac:Party></cac:AccountingCustomerParty>");
         },
         QStringLiteral("2222222222"), kAcar, 1180.0},
        {"partyNameWhenRegistrationNameEmpty",
         [](InvoiceParts& p) {
             // An empty registration name counts as missing, and the name falls back to PartyName.
             p.customer = QStringLiteral(
                 "<cac:AccountingCustomerParty><cac:Party>"
                 "<cac:PartyName><cbc:Name>Acar Yapı</cbc:Name></cac:PartyName>"
                 "<cac:PartyLegalEntity><cbc:RegistrationName></cbc:RegistrationName>"
                 "</cac:PartyLegalEntity></cac:Party></cac:AccountingCustomerParty>");
         },
         {},
         QStringLiteral("Acar Yapı"),
         1180.0},
        {"noNameIsNone",
         [](InvoiceParts& p) {
             // The party element is there but names nobody, which is as much a failure as having
             // no such element.
             p.customer = QStringLiteral(
                 "<cac:AccountingCustomerParty><cac:Party></cac:Party>"
                 "</cac:AccountingCustomerParty>");
         },
         {},
         std::nullopt,
         std::nullopt,
         kUnknown},
        {"missingPartyIsNone",
         [](InvoiceParts& p) { p.supplier.clear(); },
         {},
         std::nullopt,
         std::nullopt,
         kUnknown},
        {"nonDirectIdIsNone",
         [](InvoiceParts& p) {
             // The only ID now sits inside an order reference. The invoice number has to be a
             // direct child of the root, so SIP-1 must not be taken for it.
             p.id = QStringLiteral(
                 "<cac:OrderReference><cbc:ID>SIP-1</cbc:ID>"
                 "</cac:OrderReference>");
         },
         {},
         std::nullopt,
         std::nullopt,
         kUnknown},
        {"usdIsRefused",
         [](InvoiceParts& p) {
             // A foreign currency has its own refusal, which names the currency instead of calling
             // the document unrecognised.
             p.totals = QStringLiteral(
                 "<cac:LegalMonetaryTotal><cbc:PayableAmount currencyID=\"USD\">1200.00"
                 "</cbc:PayableAmount></cac:LegalMonetaryTotal>");
         },
         {},
         std::nullopt,
         std::nullopt,
         QStringLiteral("Bu fatura USD cinsinden; yalnızca TL (TRY) faturalar içe aktarılabilir.")},
        {"documentCurrencyWhenAmountNamesNone",
         [](InvoiceParts& p) {
             // The amount below carries no currencyID, so the currency of the document decides,
             // and EUR is refused.
             p.currencyCode =
                 QStringLiteral("<cbc:DocumentCurrencyCode>EUR</cbc:DocumentCurrencyCode>");
             p.totals = QStringLiteral(
                 "<cac:LegalMonetaryTotal><cbc:PayableAmount>90.00</cbc:PayableAmount>"
                 "</cac:LegalMonetaryTotal>");
         },
         {},
         std::nullopt,
         std::nullopt,
         QStringLiteral("Bu fatura EUR cinsinden; yalnızca TL (TRY) faturalar içe aktarılabilir.")},
        {"noCurrencyAnywhereIsLira",
         [](InvoiceParts& p) {
             // Neither the amount nor the document names a currency; the invoice is then taken to
             // be in lira, and the test below expects TRY.
             p.totals = QStringLiteral(
                 "<cac:LegalMonetaryTotal><cbc:PayableAmount>90.50</cbc:PayableAmount>"
                 "</cac:LegalMonetaryTotal>");
         },
         {},
         kAcar,
         90.5},
        {"malformedIsNone",
         [](InvoiceParts& p) { p.payment = QStringLiteral("<cac:Broken>"); },
         {},
         std::nullopt,
         std::nullopt,
         kUnknown},
        {"dtdIsRefused",
         [](InvoiceParts& p) {
             // The entity is declared but used nowhere, so the document type declaration alone is
             // enough for the refusal.
             p.prolog = QStringLiteral(
                 "<?xml version=\"1.0\"?><!DOCTYPE Invoice [<!ENTITY ad \"Acar Yapı\">]>");
         },
         {},
         std::nullopt,
         std::nullopt,
         kUnknown},
    };
}

class UblInvoiceReaderTest : public ::testing::TestWithParam<ReaderCase> {};

// A case without a party expects a failure: read gives the reason and no invoice, and parse must
// come back empty too. Otherwise the party and amount come from the case, while number and
// currency are the same for every invoice that can be read.
TEST_P(UblInvoiceReaderTest, ReadsThePartyAndTheAmount)
{
    const ReaderCase& c = GetParam();
    InvoiceParts parts;
    c.change(parts);
    const UblInvoiceReader::Outcome read = UblInvoiceReader::read(parts.xml(), c.ownTaxId);
    if (!c.party) {
        EXPECT_FALSE(read.invoice.has_value());
        EXPECT_EQ(read.refusal, c.refusal);
        EXPECT_FALSE(UblInvoiceReader::parse(parts.xml(), c.ownTaxId).has_value());
        return;
    }
    // Asserted rather than expected, because the lines below dereference the invoice; the refusal
    // is printed to show why a case failed.
    ASSERT_TRUE(read.invoice.has_value()) << read.refusal.toStdString();
    EXPECT_EQ(read.invoice->partyName, *c.party);
    // Compared without a tolerance: 1180 and 90.5 can both be held exactly in a double.
    EXPECT_EQ(read.invoice->amount, *c.amount);
    EXPECT_EQ(read.invoice->invoiceNo, QStringLiteral("ABC2024000000123"));
    EXPECT_EQ(read.invoice->currency, QStringLiteral("TRY"));
}

// The case name becomes part of the test's name, so GoogleTest needs it to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Invoices, UblInvoiceReaderTest, ::testing::ValuesIn(readerCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UblInvoiceReaderDates, IssueAndDueDatesAreLocalDaysAndMayBeMissing)
{
    InvoiceParts parts;
    std::optional<UblInvoiceData> invoice = UblInvoiceReader::parse(parts.xml(), {});
    ASSERT_TRUE(invoice.has_value());
    // A date without a time becomes midnight in the local zone, so it compares equal to a local
    // QDateTime of that day.
    EXPECT_EQ(invoice->issueDate, QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    EXPECT_EQ(invoice->dueDate, QDateTime(QDate(2024, 4, 14), QTime(0, 0)));

    // Neither date is required: the invoice is still read and the two fields stay empty.
    parts.issueDate.clear();
    parts.payment.clear();
    invoice = UblInvoiceReader::parse(parts.xml(), {});
    ASSERT_TRUE(invoice.has_value());
    EXPECT_FALSE(invoice->issueDate.has_value());
    EXPECT_FALSE(invoice->dueDate.has_value());

    // An unreadable date is left out, not a failure.
    parts.issueDate = QStringLiteral("<cbc:IssueDate>15.03.2024</cbc:IssueDate>");
    invoice = UblInvoiceReader::parse(parts.xml(), {});
    ASSERT_TRUE(invoice.has_value());
    EXPECT_FALSE(invoice->issueDate.has_value());
}

TEST(UblInvoiceReaderDates, APaymentDueDateInsideALineCountsTheFirstInDocumentOrder)
{
    InvoiceParts parts;
    parts.payment.clear();
    // The lines are appended to the totals and so come last in the document. Their due dates lie
    // deeper, inside cac:Terms rather than cac:PaymentTerms, and are still found. Of the two, 1
    // May wins because it comes first in the text.
    parts.totals += QStringLiteral(
        "<cac:InvoiceLine><cbc:ID>1</cbc:ID><cac:Terms><cbc:PaymentDueDate>2024-05-01"
        "</cbc:PaymentDueDate></cac:Terms></cac:InvoiceLine>"
        "<cac:InvoiceLine><cbc:ID>2</cbc:ID><cac:Terms><cbc:PaymentDueDate>2024-06-01"
        "</cbc:PaymentDueDate></cac:Terms></cac:InvoiceLine>");
    const std::optional<UblInvoiceData> invoice = UblInvoiceReader::parse(parts.xml(), {});
    ASSERT_TRUE(invoice.has_value());
    EXPECT_EQ(invoice->dueDate, QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
}

TEST(UblInvoiceReaderNames, LocalNamesDropThePrefixUnlessTheColonComesFirst)
{
    // The name is cut at the first colon only, so "a:b:c" keeps "b:c". A colon at the very start
    // has no prefix before it, and the name stays whole.
    EXPECT_EQ(UblInvoiceReader::localName(QStringLiteral("cbc:ID")), QStringLiteral("ID"));
    EXPECT_EQ(UblInvoiceReader::localName(QStringLiteral("ID")), QStringLiteral("ID"));
    EXPECT_EQ(UblInvoiceReader::localName(QStringLiteral(":ID")), QStringLiteral(":ID"));
    EXPECT_EQ(UblInvoiceReader::localName(QStringLiteral("a:b:c")), QStringLiteral("b:c"));
}

}  // namespace
