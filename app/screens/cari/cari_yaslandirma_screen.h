#pragma once

#include <QList>
#include <QWidget>

#include <QCoroTask>

#include "services/cari_aging.h"

class AppState;
class CariAgingModel;
class ReportFrame;
class QTableView;

// "Yaşlandırma Raporu": every person with overdue debt after netting, by how long it has been
// overdue, largest total first, with a totals row. A row opens the person's account when the
// app state holds that person.
class CariYaslandirmaScreen : public QWidget {
    Q_OBJECT
public:
    // The table is never narrower than this; a narrower window scrolls it.
    static constexpr int kMinimumTableWidth = 640;

    explicit CariYaslandirmaScreen(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const;
    CariAgingModel* model() const { return m_model; }
    QTableView* table() const { return m_table; }

    // Reads the report again; the table stays on screen meanwhile.
    QCoro::Task<> load();
    // The person row's account page; nothing for the totals row or a person not held.
    void openRow(int row);

signals:
    void loaded();

protected:
    // Fits the name column to the table's width.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRows(QList<CariAging> rows);
    void fitColumns();

    AppState& m_state;
    ReportFrame* m_body;
    QTableView* m_table;
    CariAgingModel* m_model;
};
