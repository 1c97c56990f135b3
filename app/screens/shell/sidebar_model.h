#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include "services/sidebar_group.h"
#include "widgets/row_list_model.h"

// A row of the sidebar: a group's title, a destination or a blank standing for a recent one.
struct SidebarRow {
    enum class Kind { Header, Tile, Blank };
    Kind kind;
    QString text;
    SidebarDestination destination;
    bool locked = false;
};

// The sidebar's rows: each group's title followed by its destinations. The recents block
// ("Son Kullanılanlar") is there while empty too and keeps the rows of a full list, blank ones
// standing for those not opened yet: a visit changes what it shows, never where the rows below
// it stand.
class SidebarModel : public RowListModel<SidebarRow> {
public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        IdRole,
        IconRole,
        SelectedRole,
        LockedRole,
    };
    using Kind = SidebarRow::Kind;

    explicit SidebarModel(QObject* parent = nullptr);

    // Locked marks are read from the module switches now. Rows of the same kinds in the same
    // places are changed in place, so that a view keeps its layout and scroll.
    void setGroups(const QList<SidebarGroup>& groups, const QString& currentId);

    // "kind" and "id": a program that shares no class with this one finds the rows by them.
    QHash<int, QByteArray> roleNames() const override;

    // The group title in Turkish capitals: "Favoriler" heads as "FAVORİLER".
    static QString headerText(const QString& title);

private:
    void appendGroup(QList<SidebarRow>& rows, const SidebarGroup& group) const;
    QString m_currentId;
};
