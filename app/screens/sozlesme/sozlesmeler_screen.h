#pragma once

#include <QColor>
#include <QString>

#include <optional>

#include <QCoroTask>

#include "models/sozlesme.h"
#include "theme/material_shades.h"
#include "widgets/list_screen_frame.h"
#include "widgets/record_order_proxy.h"
#include "widgets/shell_page.h"

class AppState;
class RecordCardDelegate;

// "Sözleşmeler": the contracts of this machine's database, nearest renewal or end first, each
// badge coloured by how near that date is. A card opens the editor; its menu edits or deletes,
// and selected contracts are deleted in bulk, each with "Geri Al". On a client the
// counterparty is not shown: the persons there are the office's.
class SozlesmelerScreen : public ShellPage {
    Q_OBJECT
public:
    // The badge of a contract without a key date.
    static inline const QColor kUndatedViolet = Shade::deepPurple500;

    explicit SozlesmelerScreen(AppState& state, QWidget* parent = nullptr);

    // The badge colour of a contract: its key date's warning colour, violet without one.
    static QColor badgeColor(const Sozlesme& sozlesme);

    bool isLoading() const { return m_frame->isLoading(); }
    RecordTableModel<Sozlesme>* model() const { return m_model; }
    RecordOrderProxy<Sozlesme>* proxy() const { return m_proxy; }
    SelectionState* selection() const { return m_frame->selection(); }

    QCoro::Task<> load();
    void chooseSort(int index);
    // The editor of a stored contract, or of a new one.
    void edit(std::optional<Sozlesme> sozlesme);
    // Takes the card out and deletes it after the grace period unless taken back.
    void deleteOne(qint64 sozlesmeId) { m_frame->deleteOne(sozlesmeId); }
    void bulkDelete() { m_frame->bulkDelete(); }

signals:
    void loaded();

private:
    QString subtitleOf(const Sozlesme& sozlesme) const;
    QList<PopupAction> menuOf(const Sozlesme& sozlesme);

    AppState& m_state;
    bool m_counterparty;
    RecordTableModel<Sozlesme>* m_model;
    RecordOrderProxy<Sozlesme>* m_proxy;
    ListScreenFrame* m_frame;
    RecordCardDelegate* m_delegate;
};
