#include "models/project.h"

#include "utils/clock.h"

QString projectStatusLabel(ProjectStatus status)
{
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
    return {};
}

bool isLiveProjectStatus(ProjectStatus status)
{
    return status == ProjectStatus::aktif || status == ProjectStatus::beklemede;
}

Project::Project(QString name_, std::optional<qint64> customerId_)
    : name(std::move(name_)), customerId(customerId_), createdAt(Clock::nowMs())
{}

Project Project::fromMap(const MapReader& map)
{
    Project p;
    p.id = map.optInt("id");
    p.name = map.text("name");
    p.customerId = map.optInt("customerId");
    p.status = map.enumeration<ProjectStatus>("status", kProjectStatusCount);
    p.startDate = map.optInt("startDate");
    p.endDate = map.optInt("endDate");
    p.note = map.text("note");
    p.managerId = map.optInt("managerId");
    p.sefId = map.optInt("sefId");
    p.karMarjiYuzde = map.optReal("karMarjiYuzde");
    p.kdvYuzde = map.optReal("kdvYuzde");
    p.hatirlatmaGunOnce = map.optInt("hatirlatmaGunOnce");
    p.tahsilatUyariGunEsigi = map.optInt("tahsilatUyariGunEsigi");
    p.createdAt = map.integer("createdAt");
    return p;
}

RecordMap Project::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putText(QStringLiteral("name"), name);
    m.putInt(QStringLiteral("customerId"), customerId);
    m.putEnum(QStringLiteral("status"), status);
    m.putInt(QStringLiteral("startDate"), startDate);
    m.putInt(QStringLiteral("endDate"), endDate);
    m.putText(QStringLiteral("note"), note);
    m.putInt(QStringLiteral("managerId"), managerId);
    m.putInt(QStringLiteral("sefId"), sefId);
    m.putReal(QStringLiteral("karMarjiYuzde"), karMarjiYuzde);
    m.putReal(QStringLiteral("kdvYuzde"), kdvYuzde);
    m.putInt(QStringLiteral("hatirlatmaGunOnce"), hatirlatmaGunOnce);
    m.putInt(QStringLiteral("tahsilatUyariGunEsigi"), tahsilatUyariGunEsigi);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}
