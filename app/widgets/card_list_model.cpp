/*
 * Holds just the keys and the busy state; titles, icons and the rest come from the describe
 * function whenever a role is asked for. Changing the keys resets the model, while a busy change
 * only announces new data, so the view keeps its rows.
 */
#include "widgets/card_list_model.h"

CardListModel::CardListModel(Describe describe, Trailing idle, BusyLook busyLook, QObject* parent)
    : QAbstractListModel(parent),
      m_describe(std::move(describe)),
      m_idle(idle),
      m_busyLook(busyLook)
{}

void CardListModel::setKeys(QStringList keys)
{
    beginResetModel();
    // Busy keys are not cleared, so a card whose key is in the new list too stays busy.
    m_keys = std::move(keys);
    endResetModel();
}

void CardListModel::setCount(qsizetype count)
{
    QStringList keys;
    keys.reserve(count);
    for (qsizetype place = 0; place < count; ++place) {
        keys.append(QString::number(place));
    }
    setKeys(std::move(keys));
}

void CardListModel::setAllBusy(bool busy)
{
    if (m_allBusy != busy) {
        // Kept apart from the single busy keys: ending this leaves those still busy.
        m_allBusy = busy;
        refreshAll();
    }
}

void CardListModel::setBusyKey(const QString& key, bool busy)
{
    if (busy) {
        m_busyKeys.insert(key);
    } else {
        m_busyKeys.remove(key);
    }
    refreshAll();
}

bool CardListModel::isBusy(const QString& key) const
{
    return m_allBusy || m_busyKeys.contains(key);
}

void CardListModel::refreshAll()
{
    // With no keys the last row would be -1, which has no valid index.
    if (!m_keys.isEmpty()) {
        emit dataChanged(index(0), index(static_cast<int>(m_keys.size()) - 1));
    }
}

int CardListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_keys.size());
}

QVariant CardListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_keys.size()) {
        return {};
    }
    const QString& key = m_keys.at(index.row());
    switch (role) {
    case KeyRole:
        return key;
    case TrailingRole: {
        const bool spinning = isBusy(key) && m_busyLook == BusyLook::Spinner;
        return static_cast<int>(spinning ? Trailing::Spinner : m_idle);
    }
    case Qt::DisplayRole:
        // Describe runs once per role asked for, so several times for one painted card.
        return m_describe(key).title;
    case SubtitleRole:
    case Qt::ToolTipRole:
        return m_describe(key).subtitle;
    case IconRole:
        return m_describe(key).icon;
    case IconColorRole: {
        const QColor color = m_describe(key).iconColor;
        // A variant holding an invalid QColor would itself be valid, and the delegate would not
        // fall back to its default.
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case ActionRole:
        return m_describe(key).action;
    default:
        return {};
    }
}

Qt::ItemFlags CardListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || isBusy(m_keys.value(index.row()))) {
        // Without the enabled flag the delegate dims the card's controls and ignores releases on
        // it.
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled;
}
