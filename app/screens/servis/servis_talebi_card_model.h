#pragma once

#include <QHash>
#include <QList>
#include <QSet>

#include <functional>
#include <optional>

#include "engine/servis_talepleri_list.h"
#include "models/servis_talebi.h"
#include "widgets/row_list_model.h"

// The cards of the service request list: the loaded requests filtered by state, urgent ones
// first, each with its response-time level as of the last rebuild.
class ServisTalebiCardModel : public RowListModel<ServisTalepleriList::Card> {
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        DeviceLineRole,
        InfoLineRole,
        DurumRole,
        UrgentRole,
        // The SlaLevel as an int; -1 without one.
        SlaLevelRole,
        TagsRole,
        SelectingRole,
        SelectedRole,
    };

    explicit ServisTalebiCardModel(QObject* parent = nullptr);

    // Requests in the loaded order; a customer's name asked of `customerName` at each showing,
    // equipment names by id.
    void setRequests(QList<ServisTalebi> requests, std::function<QString(qint64)> customerName,
                     QHash<qint64, QString> equipmentNames);
    void setFilter(std::optional<ServisDurumu> filter);
    void setSelection(bool selecting, const QSet<qint64>& selected);
    // The cards show their customers' names again (the persons were read meanwhile).
    void renameCustomers();

    const QList<ServisTalebi>& requests() const { return m_requests; }
    const ServisTalebi* requestAt(int row) const;
    // The equipment's name ("Ekipman" when unknown), else the description or
    // "Cihaz belirtilmedi".
    QString deviceText(const ServisTalebi& talep) const;
    // The customer's name, as `customerName` gives it.
    QString customerText(const ServisTalebi& talep) const;

private:
    void rebuild();
    const ServisTalebi& requestOf(const ServisTalepleriList::Card& card) const
    {
        return m_requests[card.index];
    }

    QList<ServisTalebi> m_requests;
    std::function<QString(qint64)> m_customerName;
    QHash<qint64, QString> m_equipmentNames;
    std::optional<ServisDurumu> m_filter;
    bool m_selecting = false;
    QSet<qint64> m_selected;
};
