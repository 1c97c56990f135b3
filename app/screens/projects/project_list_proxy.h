#pragma once

#include <QStringList>

#include <optional>

#include "models/project.h"
#include "widgets/record_order_proxy.h"

// The shown projects: one status or all, in one of three orders. Names compare by character
// code, so "Çatı" comes after "Zemin" and lower case after upper case.
class ProjectListProxy : public RecordOrderProxy<Project> {
    Q_OBJECT
public:
    enum Sort { byStatus, byName, newestFirst };
    static const QStringList& sortLabels();

    explicit ProjectListProxy(RecordTableModel<Project>* source, QObject* parent = nullptr)
        : RecordOrderProxy(source, int(sortLabels().size()), parent)
    {}

    std::optional<ProjectStatus> statusFilter() const { return m_status; }
    void setStatusFilter(std::optional<ProjectStatus> status);

protected:
    int compare(const Project& a, const Project& b) const override;
    bool accepts(const Project& project) const override;

private:
    std::optional<ProjectStatus> m_status;
};
