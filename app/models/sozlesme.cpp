/*
 * Names the kinds of contract, starts new contracts at the current time and maps them to records.
 * The constructor with arguments runs the default one first, so both ways of making a contract set
 * the same two times. fromMap and toMap share the table that fields() builds once, which keeps
 * reading and writing in step.
 */
#include "models/sozlesme.h"

#include "utils/clock.h"

QString sozlesmeTuruLabel(SozlesmeTuru tur)
{
    // With no default branch, a compiler that checks enum switches can warn when a new kind has no
    // label here.
    switch (tur) {
    case SozlesmeTuru::musteri:
        return QStringLiteral("Müşteri Sözleşmesi");
    case SozlesmeTuru::taseron:
        return QStringLiteral("Taşeron Sözleşmesi");
    case SozlesmeTuru::kira:
        return QStringLiteral("Kira Sözleşmesi");
    case SozlesmeTuru::arac:
        return QStringLiteral("Araç Sözleşmesi");
    case SozlesmeTuru::bakim:
        return QStringLiteral("Bakım Sözleşmesi");
    case SozlesmeTuru::hizmet:
        return QStringLiteral("Hizmet Sözleşmesi");
    case SozlesmeTuru::diger:
        return QStringLiteral("Diğer");
    }
    // Reached only by a value outside the enum, such as index 7; it gets an empty label.
    return {};
}

// The clock is read once and `createdAt` copies the result, so the two are exactly equal in a new
// contract. This relies on `startDate` being declared before `createdAt` in the class, because
// members are initialised in declaration order.
Sozlesme::Sozlesme() : startDate(Clock::nowMs()), createdAt(startDate) {}

Sozlesme::Sozlesme(QString title_, SozlesmeTuru tur_) : Sozlesme()
{
    // A constructor that delegates cannot also have member initialisers, so these two are assigned
    // in the body.
    title = std::move(title_);
    tur = tur_;
}

const RecordFields<Sozlesme>& Sozlesme::fields()
{
    using F = RecordFields<Sozlesme>;
    // kSozlesmeTuruCount goes with the enum: seven kinds, indexes 0 to 6. Appending a kind means
    // raising the count too.
    static const F table(QStringLiteral("sozlesmeler"),
                         {
                             F::id(),
                             F::text("title", &Sozlesme::title),
                             F::enumeration<&Sozlesme::tur>("tur", kSozlesmeTuruCount),
                             F::optionalInteger("employeeId", &Sozlesme::employeeId),
                             F::optionalInteger("projectId", &Sozlesme::projectId),
                             F::real("amount", &Sozlesme::amount),
                             F::real("increaseRate", &Sozlesme::increaseRate),
                             F::timeStamp("startDate", &Sozlesme::startDate),
                             F::optionalTimeStamp("endDate", &Sozlesme::endDate),
                             F::optionalTimeStamp("renewalDate", &Sozlesme::renewalDate),
                             F::text("responsiblePerson", &Sozlesme::responsiblePerson),
                             F::optionalInteger("documentId", &Sozlesme::documentId),
                             F::text("note", &Sozlesme::note),
                             F::timeStamp("createdAt", &Sozlesme::createdAt),
                         });
    return table;
}

Sozlesme Sozlesme::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap Sozlesme::toMap() const
{
    return fields().write(*this);
}
