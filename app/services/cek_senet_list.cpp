/*
 * Holds the rules of the cheque list as static functions over papers passed in, with no state but
 * constant texts and colours. The filter keys tie filterKeys, filterLabel and accepts together, so
 * a new key has to be added to all three. The CSV export joins csvHeaders and csvRows by column
 * position and leaves the file to ExportService.
 */
#include "services/cek_senet_list.h"

#include <algorithm>

#include "services/export_service.h"
#include "utils/turkish_format.h"
#include "utils/turkish_text.h"

namespace {

const QColor kOverdueRed(0xF4, 0x43, 0x36);
const QColor kSoonAmber(0xFF, 0x8F, 0x00);

}  // namespace

const QStringList& CekSenetList::filterKeys()
{
    static const QStringList keys{QStringLiteral("tumu"), QStringLiteral("alinan"),
                                  QStringLiteral("verilen"), QStringLiteral("portfoyde")};
    return keys;
}

QString CekSenetList::filterLabel(const QString& key)
{
    if (key == QLatin1String("alinan")) {
        return QStringLiteral("Alınan");
    }
    if (key == QLatin1String("verilen")) {
        return QStringLiteral("Verilen");
    }
    if (key == QLatin1String("portfoyde")) {
        return QStringLiteral("Portföyde");
    }
    // "tumu" has no branch of its own, and an unknown key gets the same label. accepts falls back
    // alike and lets every paper through.
    return QStringLiteral("Tümü");
}

bool CekSenetList::accepts(const CekSenet& paper, const QString& filterKey)
{
    if (filterKey == QLatin1String("alinan")) {
        return paper.yon == CekSenetYon::alinan;
    }
    if (filterKey == QLatin1String("verilen")) {
        return paper.yon == CekSenetYon::verilen;
    }
    if (filterKey == QLatin1String("portfoyde")) {
        return paper.status == CekSenetDurumu::portfoyde;
    }
    return true;
}

QStringList CekSenetList::sortLabels()
{
    // The texts stand in the order of the Sort values, byDue at 0 and byAmount at 1.
    return {QStringLiteral("Vadeye göre (varsayılan)"), QStringLiteral("Tutara göre (çoktan aza)")};
}

bool CekSenetList::before(const CekSenet& a, const CekSenet& b, int sort)
{
    // Any value other than byAmount sorts by due date.
    if (sort == byAmount) {
        if (a.amount != b.amount) {
            return a.amount > b.amount;
        }
    } else {
        const bool aOpen = a.status == CekSenetDurumu::portfoyde;
        const bool bOpen = b.status == CekSenetDurumu::portfoyde;
        // When just one of the two is in the portfolio, that one goes first whatever the dates: an
        // open paper due in December precedes a settled one due in January.
        if (aOpen != bOpen) {
            return aOpen;
        }
        if (a.dueDate != b.dueDate) {
            return a.dueDate < b.dueDate;
        }
    }
    // The strict comparison makes two papers with equal keys come before neither, as a sort
    // requires. A paper without an id counts as 0.
    return a.id.value_or(0) < b.id.value_or(0);
}

CekSenetList::Tone CekSenetList::tone(const CekSenet& paper, const QDateTime& now)
{
    // Must be asked first: a portfolio paper past its due date also passes the test below and
    // would turn amber instead of red.
    if (paper.isOverdue(now)) {
        return Tone::overdue;
    }
    // The limit is exclusive, so a paper due exactly seven days from now, 604,800,000 ms, is still
    // plain.
    if (paper.status == CekSenetDurumu::portfoyde &&
        paper.dueDate < now.toMSecsSinceEpoch() + kSoonMs) {
        return Tone::soon;
    }
    return Tone::plain;
}

std::optional<QColor> CekSenetList::toneColor(Tone tone)
{
    switch (tone) {
    case Tone::overdue:
        return kOverdueRed;
    case Tone::soon:
        return kSoonAmber;
    case Tone::plain:
        break;
    }
    // Reached for plain, so the caller has to handle a missing colour.
    return std::nullopt;
}

QString CekSenetList::subtitle(const CekSenet& paper)
{
    return CekSenet::turLabel(paper.tur) + QStringLiteral(" · ") +
           TurkishFormat::formatMoney(paper.amount) + QStringLiteral("  ·  Vade: ") +
           TurkishFormat::formatLongDate(paper.due());
}

QList<Employee> CekSenetList::peopleFor(const QList<Employee>& persons, CekSenetYon yon)
{
    const QString role =
        yon == CekSenetYon::alinan ? QStringLiteral("musteri") : QStringLiteral("tedarikci");
    QList<Employee> people;
    for (const Employee& person : persons) {
        // A paper refers to its person by id, so a person without one cannot be offered.
        if (person.role == role && person.id) {
            people.append(person);
        }
    }
    TurkishText::sortBy(people, &Employee::fullName);
    return people;
}

QList<QStringList> CekSenetList::csvRows(const QList<CekSenet>& papers,
                                         const QHash<qint64, QString>& names)
{
    QList<QStringList> rows;
    rows.reserve(papers.size());
    for (const CekSenet& paper : papers) {
        // The cells follow the column order of csvHeaders; changing one means changing the other.
        rows.append({names.value(paper.employeeId), CekSenet::yonLabel(paper.yon),
                     CekSenet::turLabel(paper.tur), ExportService::twoDecimals(paper.amount),
                     TurkishFormat::formatDateMs(paper.dueDate), paper.durumLabel()});
    }
    return rows;
}

const QStringList& CekSenetList::csvHeaders()
{
    static const QStringList headers{QStringLiteral("Kişi"), QStringLiteral("Yön"),
                                     QStringLiteral("Tür"),  QStringLiteral("Tutar"),
                                     QStringLiteral("Vade"), QStringLiteral("Durum")};
    return headers;
}

QString CekSenetList::exportCsv(const QList<CekSenet>& papers, const QHash<qint64, QString>& names)
{
    return ExportService::buildGenericCsv(kCsvName, csvHeaders(), csvRows(papers, names));
}
