/*
 * Fills a combo box from the offered records, a stored link and an optional entry for none, and
 * reads the choice back as an id. Each setter saves its part and tells rebuild() which id to
 * choose, so a stored link survives either order of setStored() and setOffered().
 */
#include "widgets/link_choice.h"

#include <QSignalBlocker>

#include <algorithm>

LinkChoice::LinkChoice(QWidget* parent) : QComboBox(parent)
{
    // activated fires for a user's choice alone, so setCurrentIndex() in rebuild() does not reach
    // picked().
    connect(this, &QComboBox::activated, this, [this] { emit picked(chosenId()); });
}

LinkChoice::LinkChoice(const QString& objectName, QWidget* parent) : LinkChoice(parent)
{
    setObjectName(objectName);
}

void LinkChoice::setNoneText(const QString& text)
{
    m_none = text;
    rebuild(chosenId());
}

void LinkChoice::setOffered(const QList<Entry>& entries)
{
    m_offered = entries;
    rebuild(chosenId());
}

void LinkChoice::setStored(std::optional<qint64> id, const QString& name)
{
    m_stored = id;
    m_storedName = name;
    rebuild(id);
}

std::optional<qint64> LinkChoice::chosenId() const
{
    const QVariant id = currentData();
    // The none entry is added without data, so it reads as no link, just as index -1 does.
    if (currentIndex() < 0 || !id.isValid()) {
        return std::nullopt;
    }
    return id.toLongLong();
}

bool LinkChoice::isOffered(qint64 id) const
{
    return std::any_of(m_offered.begin(), m_offered.end(),
                       [id](const Entry& entry) { return entry.id == id; });
}

bool LinkChoice::hasEntries() const
{
    return count() > (m_none ? 1 : 0);
}

void LinkChoice::rebuild(std::optional<qint64> want)
{
    // Both are taken before clear() loses them, to tell afterwards whether anything changed.
    const int before = currentIndex();
    const std::optional<qint64> beforeId = chosenId();
    {
        const QSignalBlocker quiet(this);
        clear();
        if (m_none) {
            addItem(*m_none);
        }
        // A stored id that is also offered is skipped here, or it would be listed twice.
        if (m_stored && !isOffered(*m_stored)) {
            addItem(m_storedName.isEmpty() ? kNotListed : m_storedName,
                    QVariant::fromValue(*m_stored));
            if (!m_storedName.isEmpty()) {
                setItemData(count() - 1, kNotListed, Qt::ToolTipRole);
            }
        }
        for (const Entry& entry : m_offered) {
            addItem(entry.label, QVariant::fromValue(entry.id));
        }
        int index = want ? findData(QVariant::fromValue(*want)) : -1;
        // A chosen entry that went away falls back to the stored link.
        if (index < 0 && want && m_stored) {
            index = findData(QVariant::fromValue(*m_stored));
        }
        if (index < 0 && m_none) {
            index = 0;
        }
        // Still -1 when nothing matched and there is no none entry: nothing is chosen.
        setCurrentIndex(index);
    }
    // Listeners hear of a rebuild only when the chosen entry changed or moved.
    if (currentIndex() != before || chosenId() != beforeId) {
        // With 5 and 7 offered and 7 chosen, offering only 7 moves it from index 1 to 0: same id,
        // but listeners are told.
        emit currentIndexChanged(currentIndex());
        emit currentTextChanged(currentText());
    }
}
