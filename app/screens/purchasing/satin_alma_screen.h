#pragma once

#include <QHash>
#include <QString>

#include <optional>

#include <QCoroTask>

#include "models/project.h"
#include "models/satin_alma_talebi.h"
#include "widgets/list_screen_frame.h"
#include "widgets/record_order_proxy.h"
#include "widgets/shell_page.h"

class AppState;

// "Satın Alma": the purchase requests the data repository gives, the open ones first shown,
// sorted three ways, each with its status colour. A request opens its editor and is deleted at
// once with "Geri Al", alone or several from selection mode; "Fiyat Karşılaştırma" compares the
// suppliers' prices over every loaded request. On a client the list is the office's and only
// reads: filter and sort stay.
class SatinAlmaScreen : public ShellPage {
    Q_OBJECT
public:
    // The chips: the open ones (the start), all, the completed or the cancelled.
    enum Filter { acik, tumu, tamamlandi, iptal };
    // Equal requests keep the loaded order (newest first).
    enum Sort { newestFirst, deliveryFirst, byName };

    explicit SatinAlmaScreen(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const { return m_frame->isLoading(); }
    const QString& errorText() const { return m_frame->body()->errorText(); }
    bool isReadOnly() const { return m_readOnly; }
    RecordTableModel<SatinAlmaTalebi>* model() const { return m_model; }
    RecordOrderProxy<SatinAlmaTalebi>* proxy() const { return m_proxy; }
    SelectionState* selection() const { return m_frame->selection(); }
    const QHash<qint64, Project>& projects() const { return m_projects; }

    QCoro::Task<> load();
    void chooseFilter(Filter filter);
    void chooseSort(int index);
    // The editor of the request, or of a new one; the list reads again after a save.
    void edit(const std::optional<SatinAlmaTalebi>& request);
    void deleteTalep(qint64 id);
    void bulkDelete() { m_frame->bulkDelete(); }
    QCoro::Task<> showComparison();

    // Quantity and unit, supplier, project, total price and delivery day, joined by " · ".
    QString subtitleOf(const SatinAlmaTalebi& request) const;

private:
    AppState& m_state;
    bool m_readOnly;
    bool m_compares;
    RecordTableModel<SatinAlmaTalebi>* m_model;
    RecordOrderProxy<SatinAlmaTalebi>* m_proxy;
    Filter m_filter = acik;
    QHash<qint64, Project> m_projects;
    ListScreenFrame* m_frame;
};
