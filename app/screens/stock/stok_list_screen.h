#pragma once

#include <QHash>
#include <QList>
#include <QMap>

#include <QCoroTask>

#include "engine/stok_value.h"
#include "models/stok_malzeme.h"
#include "widgets/list_screen_frame.h"
#include "widgets/shell_page.h"
#include "widgets/sort_menu_button.h"

class QLabel;
class QPushButton;

// "Stok/Malzeme": every material with its raw balance, its approximate value and a critical
// mark, the total stock value, three orders, the barcode search, the CSV export and, in
// selection mode, labels and deletion for several materials. Works on this machine's own
// database in every network mode.
class StokListScreen : public ShellPage {
    Q_OBJECT
public:
    explicit StokListScreen(QWidget* parent = nullptr);

    bool isLoading() const { return m_frame->isLoading(); }
    double balanceOf(qint64 id) const { return m_balances.value(id, 0.0); }
    StokValue valueOf(qint64 id) const { return m_values.value(id); }
    // Quantity × average cost over every valuation of the last load.
    double totalValue() const;
    int sortIndex() const;
    void setSortIndex(int index);
    // The rows in the order shown, less deletions that wait.
    RecordTableModel<StokMalzeme>* model() const { return m_model; }
    SelectionState* selection() const { return m_frame->selection(); }
    // The export's rows, in loaded order (by name).
    QList<QStringList> csvRows() const;

    QCoro::Task<> load();
    // The editor for a new material, its barcode prefilled when given.
    void openEditor(const QString& barkod = {});
    void openMaterial(const StokMalzeme& material, bool movementPrompt);
    void scanBarcode();
    // What a scanned code leads to: the material, or the offer to create one.
    QCoro::Task<> lookUpCode(QString code);
    QCoro::Task<QString> exportCsv();
    void deleteOne(qint64 id) { m_frame->deleteOne(id); }
    void bulkDelete() { m_frame->bulkDelete(); }
    QCoro::Task<> printLabelsForSelected();

signals:
    void loaded();

private:
    QList<SortOption<StokMalzeme>> sortOptions() const;
    // The materials shown, in loaded order (by name).
    QList<StokMalzeme> inLoadedOrder() const;
    void showTotal();

    RecordTableModel<StokMalzeme>* m_model;
    ListScreenFrame* m_frame;
    QWidget* m_totalCard;
    QLabel* m_total;
    QPushButton* m_printLabels;

    QMap<qint64, double> m_balances;
    QHash<qint64, StokValue> m_values;
};
