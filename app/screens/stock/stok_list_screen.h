#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>

#include <optional>

#include <QCoroTask>

#include "engine/stok_value.h"
#include "models/stok_malzeme.h"
#include "screens/shell/shell_page.h"
#include "widgets/sort_menu_button.h"

class FloatingActionButton;
class LoadingStack;
class QLabel;
class QListView;
class QPushButton;
class QToolButton;
class SelectionState;
template <typename T>
class RecordTableModel;

// "Stok/Malzeme": every material with its raw balance, its approximate value and a critical
// mark, the total stock value, three orders, the barcode search, the CSV export and, in
// selection mode, labels and deletion for several materials. Works on this machine's own
// database in every network mode.
class StokListScreen : public ShellPage {
    Q_OBJECT
public:
    explicit StokListScreen(QWidget* parent = nullptr);
    ~StokListScreen() override;

    bool isLoading() const { return m_loading; }
    // As loaded (by name), less deletions, plus undone ones at the end.
    const QList<StokMalzeme>& materials() const { return m_materials; }
    double balanceOf(qint64 id) const { return m_balances.value(id, 0.0); }
    StokValue valueOf(qint64 id) const { return m_values.value(id); }
    // Quantity × average cost over every valuation of the last load.
    double totalValue() const;
    int sortIndex() const;
    void setSortIndex(int index);
    // The rows in the order shown.
    RecordTableModel<StokMalzeme>* model() const { return m_model; }
    SelectionState* selection() const { return m_selection; }
    // The export's rows, in loaded order.
    QList<QStringList> csvRows() const;

    QCoro::Task<> load();
    // The editor for a new material, its barcode prefilled when given.
    void openEditor(const QString& barkod = {});
    void openMaterial(const StokMalzeme& material, bool movementPrompt);
    void scanBarcode();
    // What a scanned code leads to: the material, or the offer to create one.
    QCoro::Task<> lookUpCode(QString code);
    QCoro::Task<QString> exportCsv();
    void deleteOne(qint64 id);
    void bulkDelete();
    QCoro::Task<> printLabelsForSelected();

signals:
    void loaded();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<SortOption<StokMalzeme>> sortOptions() const;
    void fill();
    void onSelectionChanged();
    void activate(const QModelIndex& index);
    void showFailure();
    void placeFab();
    // Takes the materials out of the list now and deletes them after the grace period.
    void scheduleDeletion(const QList<StokMalzeme>& removed, const QString& key,
                          const QString& message);

    LoadingStack* m_body;
    QWidget* m_empty;
    QWidget* m_content;
    QWidget* m_totalCard;
    QLabel* m_total;
    QListView* m_list;
    QWidget* m_normalActions;
    QWidget* m_selectionActions;
    QToolButton* m_enterSelection;
    QToolButton* m_export;
    QPushButton* m_printLabels;
    SortMenuButton* m_sort;
    FloatingActionButton* m_fab;
    RecordTableModel<StokMalzeme>* m_model;
    SelectionState* m_selection;

    QList<StokMalzeme> m_materials;
    QMap<qint64, double> m_balances;
    QHash<qint64, StokValue> m_values;
    // Deleted from the list, waiting for the grace period: later loads leave them out.
    QSet<qint64> m_pending;
    bool m_loading = true;
};
