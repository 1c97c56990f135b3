/*
 * Supplies the display label and the live/closed split of a project's status, and converts
 * projects to and from column maps. Both conversions walk one static field table, so column order
 * and null handling are settled there.
 */
#include "models/project.h"

#include "utils/clock.h"

QString projectStatusLabel(ProjectStatus status)
{
    // There is no default case, so a compiler can warn when a new status lacks a label.
    switch (status) {
    case ProjectStatus::aktif:
        return QStringLiteral("Aktif");
    case ProjectStatus::beklemede:
        return QStringLiteral("Beklemede");
    case ProjectStatus::tamamlandi:
        return QStringLiteral("Tamamlandı");
    case ProjectStatus::iptal:
        return QStringLiteral("İptal");
    }
    // Reached just for a value outside the enumerators, such as one made by a cast; the label is
    // then empty.
    return {};
}

bool isLiveProjectStatus(ProjectStatus status)
{
    return status == ProjectStatus::aktif || status == ProjectStatus::beklemede;
}

// The new project has no `id` yet and starts as `aktif`, from the member's initializer.
Project::Project(QString name_, std::optional<qint64> customerId_)
    : name(std::move(name_)), customerId(customerId_), createdAt(Clock::nowMs())
{}

const RecordFields<Project>& Project::fields()
{
    using F = RecordFields<Project>;
    // The status is written as its index, so `beklemede` is stored as 1; reordering the
    // enumerators would change the meaning of stored rows. The count passed with it has to grow
    // with the enumeration. Absent optionals are written as null, not 0.
    static const F table(
        QStringLiteral("projects"),
        {
            F::id(),
            F::text("name", &Project::name),
            F::optionalInteger("customerId", &Project::customerId),
            F::enumeration<&Project::status>("status", kProjectStatusCount),
            F::optionalTimeStamp("startDate", &Project::startDate),
            F::optionalTimeStamp("endDate", &Project::endDate),
            F::text("note", &Project::note),
            F::optionalInteger("managerId", &Project::managerId),
            F::optionalInteger("sefId", &Project::sefId),
            F::optionalReal("karMarjiYuzde", &Project::karMarjiYuzde),
            F::optionalReal("kdvYuzde", &Project::kdvYuzde),
            F::optionalInteger("hatirlatmaGunOnce", &Project::hatirlatmaGunOnce),
            F::optionalInteger("tahsilatUyariGunEsigi", &Project::tahsilatUyariGunEsigi),
            F::timeStamp("createdAt", &Project::createdAt),
        });
    return table;
}

Project Project::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap Project::toMap() const
{
    return fields().write(*this);
}
