#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// State of a project; stored by index. SQL selects live projects with the indexes 0 and 1,
// and the project list sorts by the index.
enum class ProjectStatus { aktif, beklemede, tamamlandi, iptal };
constexpr int kProjectStatusCount = 4;
QString projectStatusLabel(ProjectStatus status);
// Active and waiting projects are live; finished and cancelled ones are closed.
bool isLiveProjectStatus(ProjectStatus status);

// A project or building site (table `projects`). Fields are plain and mutable: the project
// page changes one setting on the loaded record and writes the whole record back.
class Project {
public:
    Project() = default;
    Project(QString name, std::optional<qint64> customerId);

    std::optional<qint64> id;
    QString name;
    std::optional<qint64> customerId;
    ProjectStatus status = ProjectStatus::aktif;
    std::optional<qint64> startDate;
    std::optional<qint64> endDate;
    QString note;
    std::optional<qint64> managerId;
    std::optional<qint64> sefId;
    // Absent counts as 0 in the budget plan.
    std::optional<double> karMarjiYuzde;
    std::optional<double> kdvYuzde;
    // Absent means no end-of-project reminder; 0 is a reminder on the end day itself.
    std::optional<qint64> hatirlatmaGunOnce;
    // Absent means no collection warning.
    std::optional<qint64> tahsilatUyariGunEsigi;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<Project>& fields();
    static Project fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const Project& other) const = default;
};
