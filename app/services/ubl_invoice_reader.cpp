#include "services/ubl_invoice_reader.h"

#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>
#include <vector>

namespace {

const QString kLira = QStringLiteral("TRY");

// The document as elements in document order (pre-order), each with the range of its subtree
// and of the text pieces below it.
class InvoiceTree {
public:
    static constexpr int kNone = -1;

    // False for malformed XML and for a DTD, whose entities are never expanded here.
    bool load(const QString& xml)
    {
        // Prefixes are read by hand: an undeclared one must not make the file unreadable.
        QXmlStreamReader reader(xml);
        reader.setNamespaceProcessing(false);
        std::vector<int> open;
        while (!reader.atEnd()) {
            switch (reader.readNext()) {
            case QXmlStreamReader::DTD:
                return false;
            case QXmlStreamReader::StartElement: {
                Element element;
                element.local = UblInvoiceReader::localName(reader.qualifiedName().toString());
                element.parent = open.empty() ? kNone : open.back();
                element.firstText = int(m_texts.size());
                for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                    if (UblInvoiceReader::localName(attribute.qualifiedName().toString()) ==
                        QLatin1String("currencyID")) {
                        element.currency = attribute.value().toString().trimmed();
                    }
                }
                open.push_back(int(m_elements.size()));
                m_elements.push_back(std::move(element));
                break;
            }
            case QXmlStreamReader::EndElement: {
                Element& element = m_elements[size_t(open.back())];
                element.last = int(m_elements.size()) - 1;
                element.endText = int(m_texts.size());
                open.pop_back();
                break;
            }
            case QXmlStreamReader::Characters:
                if (!open.empty()) {
                    m_texts.push_back(reader.text().toString());
                }
                break;
            default:
                break;
            }
        }
        return !reader.hasError() && !m_elements.empty();
    }

    QString localName(int element) const { return m_elements[size_t(element)].local; }
    QString currency(int element) const { return m_elements[size_t(element)].currency; }

    // The first direct child of that name.
    int child(int parent, QLatin1StringView name) const
    {
        if (parent == kNone) {
            return kNone;
        }
        const Element& of = m_elements[size_t(parent)];
        for (int i = parent + 1; i <= of.last; i = m_elements[size_t(i)].last + 1) {
            if (m_elements[size_t(i)].local == name) {
                return i;
            }
        }
        return kNone;
    }

    // The first element of that name below `from` in document order, `from` itself left out.
    int below(int from, QLatin1StringView name) const
    {
        if (from == kNone) {
            return kNone;
        }
        const int last = m_elements[size_t(from)].last;
        for (int i = from + 1; i <= last; ++i) {
            if (m_elements[size_t(i)].local == name) {
                return i;
            }
        }
        return kNone;
    }

    // All text below the element, trimmed; empty for none.
    QString text(int element) const
    {
        if (element == kNone) {
            return {};
        }
        const Element& of = m_elements[size_t(element)];
        QString joined;
        for (int i = of.firstText; i < of.endText; ++i) {
            joined.append(m_texts[size_t(i)]);
        }
        return joined.trimmed();
    }

private:
    struct Element {
        QString local;
        QString currency;
        int parent = kNone;
        int last = kNone;
        int firstText = 0;
        int endText = 0;
    };
    std::vector<Element> m_elements;
    std::vector<QString> m_texts;
};

// A plain decimal with a point; an exponent is fine, grouping and decimal commas are not.
std::optional<double> plainNumber(const QString& text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text, &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// An ISO-8601 date or date and time in local time; a bare date is its local midnight, and a
// date with only a zone after it ("2024-03-15+03:00") counts as that day.
std::optional<QDateTime> isoMoment(const QString& text)
{
    if (text.isEmpty()) {
        return std::nullopt;
    }
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (moment.isValid()) {
        return moment.toLocalTime();
    }
    static const QRegularExpression zonedDay(
        QStringLiteral(R"(^(\d{4}-\d{2}-\d{2})(Z|[+-]\d{2}:\d{2})$)"));
    const QRegularExpressionMatch match = zonedDay.match(text);
    if (match.hasMatch()) {
        const QDate day = QDate::fromString(match.captured(1), Qt::ISODate);
        if (day.isValid()) {
            return QDateTime(day, QTime(0, 0));
        }
    }
    return std::nullopt;
}

// The party's tax number: a CompanyID anywhere below it, else the ID of its first
// PartyIdentification; empty for none.
QString taxIdOf(const InvoiceTree& tree, int party)
{
    const QString company = tree.text(tree.below(party, QLatin1StringView("CompanyID")));
    if (!company.isEmpty()) {
        return company;
    }
    const int identification = tree.below(party, QLatin1StringView("PartyIdentification"));
    return tree.text(tree.child(identification, QLatin1StringView("ID")));
}

QString nameOf(const InvoiceTree& tree, int party)
{
    const QString registered = tree.text(tree.below(party, QLatin1StringView("RegistrationName")));
    if (!registered.isEmpty()) {
        return registered;
    }
    const int partyName = tree.below(party, QLatin1StringView("PartyName"));
    return tree.text(tree.child(partyName, QLatin1StringView("Name")));
}

}  // namespace

QString UblInvoiceReader::localName(const QString& qualifiedName)
{
    const qsizetype colon = qualifiedName.indexOf(QLatin1Char(':'));
    return colon > 0 ? qualifiedName.mid(colon + 1) : qualifiedName;
}

QString UblInvoiceReader::currencyRefusal(const QString& currency)
{
    return QStringLiteral("Bu fatura %1 cinsinden; yalnızca TL (TRY) faturalar içe aktarılabilir.")
        .arg(currency);
}

UblInvoiceReader::Outcome UblInvoiceReader::read(const QString& xml, const QString& ownTaxId)
{
    const Outcome unrecognised{std::nullopt, kNotRecognised};
    InvoiceTree tree;
    if (!tree.load(xml)) {
        return unrecognised;
    }
    constexpr int root = 0;
    if (tree.localName(root) != QLatin1String("Invoice")) {
        return unrecognised;
    }
    UblInvoiceData invoice;
    invoice.invoiceNo = tree.text(tree.child(root, QLatin1StringView("ID")));
    if (invoice.invoiceNo.isEmpty()) {
        return unrecognised;
    }

    const int totals = tree.child(root, QLatin1StringView("LegalMonetaryTotal"));
    if (totals == InvoiceTree::kNone) {
        return unrecognised;
    }
    int amountElement = tree.child(totals, QLatin1StringView("PayableAmount"));
    if (tree.text(amountElement).isEmpty()) {
        amountElement = tree.child(totals, QLatin1StringView("TaxInclusiveAmount"));
    }
    const std::optional<double> amount = plainNumber(tree.text(amountElement));
    if (!amount) {
        return unrecognised;
    }
    invoice.amount = *amount;

    const int supplier = tree.child(root, QLatin1StringView("AccountingSupplierParty"));
    const int customer = tree.child(root, QLatin1StringView("AccountingCustomerParty"));
    if (supplier == InvoiceTree::kNone || customer == InvoiceTree::kNone) {
        return unrecognised;
    }
    int counterparty = customer;
    const QString own = ownTaxId.trimmed();
    if (!own.isEmpty()) {
        if (taxIdOf(tree, supplier) == own) {
            counterparty = customer;
        } else if (taxIdOf(tree, customer) == own) {
            counterparty = supplier;
        }
    }
    invoice.partyName = nameOf(tree, counterparty);
    if (invoice.partyName.isEmpty()) {
        return unrecognised;
    }
    invoice.issueDate = isoMoment(tree.text(tree.child(root, QLatin1StringView("IssueDate"))));
    invoice.dueDate = isoMoment(tree.text(tree.below(root, QLatin1StringView("PaymentDueDate"))));

    // Booking 1,200 dollars as 1,200 lira would be wrong by the exchange rate: only lira pass.
    QString currency = tree.currency(amountElement);
    if (currency.isEmpty()) {
        currency = tree.text(tree.child(root, QLatin1StringView("DocumentCurrencyCode")));
    }
    invoice.currency = currency.isEmpty() ? kLira : currency.toUpper();
    if (invoice.currency != kLira && invoice.currency != QLatin1String("TL")) {
        return {std::nullopt, currencyRefusal(invoice.currency)};
    }
    invoice.currency = kLira;
    return {invoice, {}};
}
