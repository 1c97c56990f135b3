#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include "services/sidebar_group.h"

// The sidebar's rows: each group's title followed by its destinations. The recents block
// ("Son Kullanılanlar") is there while empty too and keeps the rows of a full list, blank ones
// standing for those not opened yet: a visit changes what it shows, never where the rows below
// it stand.
class SidebarModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        IdRole,
        IconRole,
        SelectedRole,
        LockedRole,
    };
    enum class Kind { Header, Tile, Blank };

    explicit SidebarModel(QObject* parent = nullptr);

    // Locked marks are read from the module switches now. Rows of the same kinds in the same
    // places are changed in place, so that a view keeps its layout and scroll.
    void setGroups(const QList<SidebarGroup>& groups, const QString& currentId);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // "kind" and "id": a program that shares no class with this one finds the rows by them.
    QHash<int, QByteArray> roleNames() const override;

    // The group title upper-cased without the Turkish dotted capital for a plain "i".
    static QString headerText(const QString& title);

private:
    struct Row {
        Kind kind;
        QString text;
        SidebarDestination destination;
        bool locked = false;
    };
    void appendGroup(QList<Row>& rows, const SidebarGroup& group) const;
    QList<Row> m_rows;
    QString m_currentId;
};
