#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

#include "services/sidebar_group.h"

class QListView;
class SidebarModel;

// The wide layout's left column: the brand line, the search entry, the destination groups and
// the help row. It only shows what the shell hands it and reports clicks back.
class AppSidebar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 264;

    explicit AppSidebar(QWidget* parent = nullptr);

    // Rows handed over while a button is down on them wait for its release; the scroll stays.
    void setGroups(const QList<SidebarGroup>& groups, const QString& currentId);
    SidebarModel* model() const { return m_model; }
    QListView* list() const { return m_list; }
    // Whether the pointer rests on the destinations: their order then waits until it leaves.
    bool isPointerOver() const;

signals:
    void destinationChosen(const QString& id);
    // The pointer left the destinations.
    void pointerLeft();
    void searchRequested();
    void helpRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Rows {
        QList<SidebarGroup> groups;
        QString currentId;
    };
    void showRows(const Rows& rows);
    // The button is up, or the pointer gone: rows held meanwhile are shown.
    void endPress();

    SidebarModel* m_model;
    QListView* m_list;
    // The destination under the pointer when the button went down: a click opens that one.
    QString m_pressedId;
    bool m_pressing = false;
    std::optional<Rows> m_held;
};
