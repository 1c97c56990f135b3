#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QVariant>

// A row of choice chips drawn from a model, one chip a row, the chosen one marked; it scrolls
// sideways by wheel and shows no bars. A row of hundreds (the agenda's persons) costs no widget
// apiece, and giving it the same chips again changes nothing.
class ChipListRow : public QListView {
    Q_OBJECT
public:
    struct Chip {
        QString label;
        // What choosing the chip hands on (a person's id; none for "all").
        QVariant key;
        bool operator==(const Chip& other) const = default;
    };

    ChipListRow(int height, QWidget* parent = nullptr);

    // Replaces the chips; yields false, touching nothing, when they are the ones shown.
    bool setChips(const QList<Chip>& chips);
    const QList<Chip>& chips() const;
    // Marks the chip with `key`; none when no chip has it.
    void setChosenKey(const QVariant& key);
    QVariant chosenKey() const;
    // The chip's row, or -1.
    int rowOfKey(const QVariant& key) const;

signals:
    // A tap on a chip; the row marks it at once.
    void chosen(const QVariant& key);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    class Model;
    Model* m_model;
};
