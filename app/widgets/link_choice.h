#pragma once

#include <QComboBox>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The record of `records` that has `id`; null for none.
template <class R>
const R* recordWithId(const QList<R>& records, std::optional<qint64> id)
{
    for (const R& record : records) {
        if (id && record.id == id) {
            return &record;
        }
    }
    return nullptr;
}

// The choice of a record's link (a person, supplier, material, project, book) among the offered
// records, by id. A stored link the offered records do not include stays chosen, listed before
// them under its stored name or "Listede yok", and is given back unchanged until the user picks
// another entry. An optional link has an explicit entry for none, first; a required one shows
// the placeholder until something is chosen.
class LinkChoice : public QComboBox {
    Q_OBJECT
public:
    struct Entry {
        qint64 id = 0;
        QString label;
    };

    static inline const QString kNotListed = QStringLiteral("Listede yok");

    explicit LinkChoice(QWidget* parent = nullptr);
    LinkChoice(const QString& objectName, QWidget* parent);

    // The entry for no link ("—", "— elle gir —", "Henüz atanmadı"), above the offered ones.
    void setNoneText(const QString& text);
    // Replaces the offered entries, in their order; the current choice stays.
    void setOffered(const QList<Entry>& entries);
    // The records that have an id, each under `label` (a member or a function of the record).
    template <class R, class Label>
    void offer(const QList<R>& records, Label label)
    {
        QList<Entry> entries;
        for (const R& record : records) {
            if (record.id) {
                entries.append(Entry{*record.id, std::invoke(label, record)});
            }
        }
        setOffered(entries);
    }
    // The record's link as stored, chosen now. While the offered entries do not include it, it
    // is kept under `name` (or "Listede yok" when that is empty).
    void setStored(std::optional<qint64> id, const QString& name = {});
    // As above, named as the record of `known` that has the id calls it.
    template <class R, class Label>
    void setStored(std::optional<qint64> id, const QList<R>& known, Label label)
    {
        const R* record = recordWithId(known, id);
        setStored(id, record ? QString(std::invoke(label, *record)) : QString());
    }

    // The chosen id; none for the none entry or no choice.
    std::optional<qint64> chosenId() const;
    bool isOffered(qint64 id) const;
    // Something to choose or to show besides the none entry: an offered or a kept link.
    bool hasEntries() const;

signals:
    // The user picked an entry; the program's own changes of the choice do not count.
    void picked(std::optional<qint64> id);

private:
    // Fills the list again and chooses `want`.
    void rebuild(std::optional<qint64> want);

    std::optional<QString> m_none;
    QList<Entry> m_offered;
    std::optional<qint64> m_stored;
    QString m_storedName;
};
