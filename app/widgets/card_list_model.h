#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QSet>
#include <QStringList>

#include <functional>

// The rows of a list of cards: one key a card (a path, a module id), described afresh each
// time a card is drawn, so what it shows is read at every redraw. Busy cards show a spinner or
// a disabled trailing control and take no clicks.
class CardListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        SubtitleRole,
        IconRole,
        TrailingRole,
        IconColorRole,
        ActionRole
    };
    // What the card shows at its end; None leaves the end empty and reports no click there.
    // Chevron only shows that a tap opens something: a click on it is the card's click.
    enum class Trailing { Menu, Delete, Spinner, None, Chevron };
    // What a busy card shows instead of its idle control.
    enum class BusyLook { Spinner, Disabled };

    struct Card {
        QString icon;
        QString title;
        QString subtitle;
        // The icon's colour; the theme's primary colour when not given.
        QColor iconColor = {};
        // A text button before the end control ("Ata"); a click on it is the card's click.
        QString action = {};
    };
    using Describe = std::function<Card(const QString& key)>;

    CardListModel(Describe describe, Trailing idle, BusyLook busyLook, QObject* parent = nullptr);

    void setKeys(QStringList keys);
    // One card per row of a list the screen holds, keyed by its place: "0", "1", ….
    void setCount(qsizetype count);
    const QStringList& keys() const { return m_keys; }
    // Every card busy at once.
    void setAllBusy(bool busy);
    void setBusyKey(const QString& key, bool busy);
    bool isBusy(const QString& key) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void refreshAll();

    Describe m_describe;
    Trailing m_idle;
    BusyLook m_busyLook;
    QStringList m_keys;
    QSet<QString> m_busyKeys;
    bool m_allBusy = false;
};
