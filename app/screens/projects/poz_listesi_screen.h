#pragma once

#include <optional>

#include <QCoroTask>

#include "engine/hakedis_metraj_service.h"
#include "models/poz_kalemi.h"
#include "widgets/line_list_page.h"

template <typename T>
class RecordTableModel;

// "Poz Listesi": the unit-price items of one project with the contract total and how far each
// item has come by the latest quantity survey. Items are added and edited in a small dialog
// and deleted with a few seconds to take it back, returning to their place.
class PozListesiScreen : public LineListPage {
    Q_OBJECT
public:
    PozListesiScreen(qint64 projectId, QString projectName, QWidget* parent = nullptr);

    RecordTableModel<PozKalemi>* model() const { return m_model; }
    const CumulativeMap& cumulative() const { return m_cumulative; }
    // The shown items' contract values, each rounded to kuruş, summed.
    qint64 sozlesmeToplamKurus() const;
    // "200 m² × ₺15,00 · %25 tamamlandı"
    QString subtitleOf(const PozKalemi& item) const;

    QCoro::Task<> load() override;
    QCoro::Task<> showEditor(std::optional<PozKalemi> existing);
    void deleteItem(qint64 itemId);

protected:
    void addLine() override;

private:
    qint64 m_projectId;
    RecordTableModel<PozKalemi>* m_model;
    CumulativeMap m_cumulative;
};
