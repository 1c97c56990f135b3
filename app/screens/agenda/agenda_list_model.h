#pragma once

#include <QAbstractListModel>
#include <QList>

#include <optional>

#include "engine/agenda_board.h"

class AppState;

// The rows of the agenda: a heading per day group followed by its entries, then the heading
// of the completed tasks and, while that section is open, the done tasks. Names and colours
// of persons are read from AppState each time a row is drawn; the grouping follows the clock
// when the rows are laid out again (refresh).
class AgendaListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum class RowKind { groupHeader, entry, completedHeader, completedTask };
    enum Role {
        RowKindRole = Qt::UserRole + 1,
        // Entries and completed tasks: an AgendaBoard::Kind.
        EntryKindRole,
        // Headings: a group (AgendaBoard::Group) and how many rows it heads.
        GroupRole,
        CountRole,
        // The lines under the title (the third one only for documents and requests).
        SecondLineRole,
        ThirdLineRole,
        IconRole,
        IconColorRole,
        DoneRole,
        // The reminder's bell: on and the task not done.
        BellRole,
        // A task's person: name and colour, empty when none is known.
        PersonNameRole,
        PersonColorRole,
        // The completed section's heading: open or closed.
        OpenRole,
    };

    explicit AgendaListModel(const AppState& state, QObject* parent = nullptr);

    const AgendaBoard& board() const { return m_board; }
    const AgendaBoard::Sections& sections() const { return m_sections; }
    std::optional<qint64> filter() const { return m_filter; }
    bool isCompletedOpen() const { return m_completedOpen; }

    void setBoard(AgendaBoard board);
    void setFilter(std::optional<qint64> person);
    void setCompletedOpen(bool open);
    // Lays the rows out again at the current time.
    void refresh();

    RowKind rowKind(int row) const;
    // The entry behind a row of a group; null for other rows.
    const AgendaBoard::Entry* entryAt(int row) const;
    // The task behind a task row, open or done; null for other rows.
    const TaskItem* taskAt(int row) const;
    // The first row of a group's heading, or -1 when the group is not shown.
    int headerRow(AgendaBoard::Group group) const;
    int completedHeaderRow() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Row {
        RowKind kind;
        // The group of a heading, the place of an entry or of a done task.
        int value;
    };
    void layOut();
    QVariant taskData(const TaskItem& task, int role) const;
    QVariant documentData(const DueDocument& document, int role) const;
    QVariant servisData(const ServisTalebi& talep, int role) const;

    const AppState& m_state;
    AgendaBoard m_board;
    AgendaBoard::Sections m_sections;
    QList<Row> m_rows;
    std::optional<qint64> m_filter;
    bool m_completedOpen = false;
    // The moment the rows were laid out at: the expiry test of documents uses it too.
    qint64 m_nowMs = 0;
};
