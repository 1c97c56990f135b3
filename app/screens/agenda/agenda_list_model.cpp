/*
 * Flattens an AgendaBoard into rows that hold just a kind and a number, and answers a view's roles
 * from them. The number is a group or a place in one of the board's lists, so m_board, m_sections
 * and m_rows have to change together inside one model reset. setBoard, setFilter, setCompletedOpen
 * and refresh each end in layOut, which asks the board for its sections at the present time and
 * lists them. data then goes from row to record and hands over to taskData, documentData or
 * servisData.
 */
#include "screens/agenda/agenda_list_model.h"

#include <QColor>
#include <QDateTime>

#include "providers/app_state.h"
#include "theme/material_shades.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"

namespace {

// Takes milliseconds since the epoch and writes them in the machine's local time zone, with month
// names from the TurkishFormat locale rather than the system's.
QString shown(qint64 ms, const QString& format)
{
    return TurkishFormat::locale().toString(QDateTime::fromMSecsSinceEpoch(ms), format);
}

const QString kDayFormat = QStringLiteral("dd MMM");
const QString kTimeFormat = QStringLiteral("HH:mm");
const QString kDot = QStringLiteral(" · ");

}  // namespace

AgendaListModel::AgendaListModel(const AppState& state, QObject* parent)
    : QAbstractListModel(parent), m_state(state)
{}

// The board is swapped inside the reset because the old rows hold places in the old board's lists.
// The person filter and the open state of the completed section carry over to the new board.
void AgendaListModel::setBoard(AgendaBoard board)
{
    beginResetModel();
    m_board = std::move(board);
    layOut();
    endResetModel();
}

void AgendaListModel::setFilter(std::optional<qint64> person)
{
    m_filter = person;
    refresh();
}

void AgendaListModel::setCompletedOpen(bool open)
{
    m_completedOpen = open;
    refresh();
}

void AgendaListModel::refresh()
{
    beginResetModel();
    layOut();
    endResetModel();
}

void AgendaListModel::layOut()
{
    // The clock is read once per layout, so the grouping and the later expiry test in documentData
    // judge by the same moment.
    m_nowMs = Clock::nowMs();
    m_sections = m_board.sections(m_filter, m_nowMs);
    m_rows.clear();
    // Room for one heading per group, the completed heading and its tasks when open. Empty groups
    // get no heading, so fewer rows may be used.
    m_rows.reserve(m_sections.openCount() + AgendaBoard::kGroupCount + 1 +
                   (m_completedOpen ? m_sections.completed.size() : 0));
    for (int group = 0; group < AgendaBoard::kGroupCount; ++group) {
        const QList<int>& entries = m_sections.groups[size_t(group)];
        if (entries.isEmpty()) {
            continue;
        }
        m_rows.append({RowKind::groupHeader, group});
        for (const int entry : entries) {
            m_rows.append({RowKind::entry, entry});
        }
    }
    if (!m_sections.completed.isEmpty()) {
        // The 0 only fills the field: nothing reads the value of this kind of row.
        m_rows.append({RowKind::completedHeader, 0});
        if (m_completedOpen) {
            // These numbers are places in the board's tasks(), while those of entry rows are
            // places in entries(). The same value means different records, so the kind has to be
            // looked at first.
            for (const int task : m_sections.completed) {
                m_rows.append({RowKind::completedTask, task});
            }
        }
    }
}

// Does no range check, unlike entryAt and taskAt: the caller must pass a row that exists in the
// present layout.
AgendaListModel::RowKind AgendaListModel::rowKind(int row) const
{
    return m_rows.at(row).kind;
}

// The pointer leads into m_board, so it must not be kept across a setBoard.
const AgendaBoard::Entry* AgendaListModel::entryAt(int row) const
{
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).kind != RowKind::entry) {
        return nullptr;
    }
    return &m_board.entries().at(m_rows.at(row).value);
}

// A done task is found directly by its place in tasks(); an open one goes through its entry.
// Document and request rows give null, which lets a caller try this first and entryAt next.
const TaskItem* AgendaListModel::taskAt(int row) const
{
    if (row < 0 || row >= m_rows.size()) {
        return nullptr;
    }
    const Row& item = m_rows.at(row);
    if (item.kind == RowKind::completedTask) {
        return &m_board.tasks().at(item.value);
    }
    const AgendaBoard::Entry* entry = entryAt(row);
    return entry && entry->kind == AgendaBoard::Kind::task ? &m_board.taskOf(*entry) : nullptr;
}

// The kind is compared along with the value, since an entry at place 2 would otherwise pass for
// the heading of group 2.
int AgendaListModel::headerRow(AgendaBoard::Group group) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).kind == RowKind::groupHeader && m_rows.at(row).value == int(group)) {
            return row;
        }
    }
    return -1;
}

// Searches from the end because this heading follows the day groups: while the section is closed
// it is the last row and is found at the first step.
int AgendaListModel::completedHeaderRow() const
{
    for (int row = int(m_rows.size()) - 1; row >= 0; --row) {
        if (m_rows.at(row).kind == RowKind::completedHeader) {
            return row;
        }
    }
    return -1;
}

int AgendaListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children, so a valid parent counts 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant AgendaListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const Row& row = m_rows.at(index.row());
    if (role == RowKindRole) {
        return int(row.kind);
    }
    switch (row.kind) {
    case RowKind::groupHeader: {
        const auto group = AgendaBoard::Group(row.value);
        if (role == Qt::DisplayRole) {
            return AgendaBoard::groupLabel(group);
        }
        if (role == GroupRole) {
            return row.value;
        }
        if (role == CountRole) {
            return int(m_sections.groups[size_t(row.value)].size());
        }
        return {};
    }
    case RowKind::completedHeader:
        if (role == Qt::DisplayRole) {
            return QStringLiteral("Tamamlananlar (%1)").arg(m_sections.completed.size());
        }
        if (role == CountRole) {
            return int(m_sections.completed.size());
        }
        if (role == OpenRole) {
            return m_completedOpen;
        }
        return {};
    case RowKind::completedTask:
        if (role == EntryKindRole) {
            // A done row has no Entry to take the kind from, so it is given here; the tile
            // delegate and the list's tap test ask both kinds of row alike.
            return int(AgendaBoard::Kind::task);
        }
        return taskData(m_board.tasks().at(row.value), role);
    case RowKind::entry:
        break;
    }
    const AgendaBoard::Entry& entry = m_board.entries().at(row.value);
    if (role == EntryKindRole) {
        return int(entry.kind);
    }
    switch (entry.kind) {
    case AgendaBoard::Kind::task:
        return taskData(m_board.taskOf(entry), role);
    case AgendaBoard::Kind::document:
        return documentData(m_board.documentOf(entry), role);
    case AgendaBoard::Kind::servis:
        break;
    }
    return servisData(m_board.requestOf(entry), role);
}

QVariant AgendaListModel::taskData(const TaskItem& task, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return task.title;
    case SecondLineRole: {
        // A timed task with a note gives day, time and note, as in "05 Mar · 14:30  ·  Ara"; an
        // all-day task without one gives the day alone.
        QString line = shown(task.due, kDayFormat);
        if (!task.allDay) {
            line += kDot + shown(task.due, kTimeFormat);
        }
        if (!task.note.isEmpty()) {
            line += QStringLiteral("  ·  ") + task.note;
        }
        return line;
    }
    case IconRole:
        return task.done ? QStringLiteral("check_circle")
                         : QStringLiteral("radio_button_unchecked");
    case IconColorRole:
        return task.done ? Shade::green600 : Shade::grey500;
    case DoneRole:
        return task.done;
    case BellRole:
        return task.remind && !task.done;
    case PersonNameRole:
        // A stored assignee keeps a chip while the persons are unread, saying so; none for a
        // person no longer kept.
        return m_state.personName(task.assignedTo, QString());
    case PersonColorRole: {
        const std::optional<Employee> person = m_state.employeeById(task.assignedTo);
        // fromRgba keeps the alpha byte of the stored number. A name can be known while the
        // employee record is not, and then the dot is grey.
        return person ? QColor::fromRgba(QRgb(person->color)) : Shade::grey500;
    }
    default:
        return {};
    }
}

QVariant AgendaListModel::documentData(const DueDocument& document, int role) const
{
    // An absent date counts as 0 and so as expired. The test is strict: with m_nowMs at 1000, a
    // date of 999 has expired and one of 1000 has not.
    const bool expired = document.expiryDate.value_or(0) < m_nowMs;
    switch (role) {
    case Qt::DisplayRole:
        return document.title.isEmpty() ? document.docType : document.title;
    case SecondLineRole: {
        // The explicit QString matters if Qt's string builder is switched on: the sum is then a
        // builder type, not a string that QVariant can hold.
        return QString(m_state.personName(document.employeeId, AppState::kUnnamedPerson) + kDot +
                       document.docType);
    }
    case ThirdLineRole:
        return QString(
            (expired ? QStringLiteral("Süresi doldu") : QStringLiteral("Süresi doluyor")) +
            QStringLiteral(": ") +
            shown(document.expiryDate.value_or(0), QStringLiteral("dd MMM yyyy")));
    case IconRole:
        return expired ? QStringLiteral("event_busy") : QStringLiteral("description");
    case IconColorRole:
        return expired ? Shade::deepOrange600 : Shade::amber700;
    default:
        return {};
    }
}

QVariant AgendaListModel::servisData(const ServisTalebi& talep, int role) const
{
    const bool urgent = talep.oncelik == ServisOnceligi::acil;
    switch (role) {
    case Qt::DisplayRole:
        return talep.cihazAciklama.isEmpty() ? talep.servisNo() : talep.cihazAciklama;
    case SecondLineRole: {
        QString line = m_state.personName(talep.customerId, QStringLiteral("Müşteri"));
        // An empty fallback makes an unknown technician drop out of the line, dot included,
        // whereas an unknown customer still gets a general word.
        if (const QString technician = m_state.personName(talep.teknisyenId, QString());
            !technician.isEmpty()) {
            line += kDot + technician;
        }
        return line;
    }
    case ThirdLineRole: {
        const qint64 planned = talep.planlanmaTs.value_or(0);
        QString line = shown(planned, kDayFormat) + kDot + shown(planned, kTimeFormat);
        if (urgent) {
            line += QStringLiteral(" · ACİL");
        }
        return line;
    }
    case IconRole:
        return QStringLiteral("build");
    case IconColorRole:
        return urgent ? Shade::red700 : Shade::teal600;
    default:
        return {};
    }
}
