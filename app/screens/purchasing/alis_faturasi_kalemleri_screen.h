#pragma once

#include <QList>

#include <optional>

#include <QCoroTask>

#include "models/alis_faturasi.h"
#include "models/alis_faturasi_kalemi.h"
#include "models/stok_malzeme.h"
#include "widgets/line_list_page.h"

class QLabel;
class RecordListView;
template <typename T>
class RecordTableModel;

// "Malzeme Kalemleri": what one purchase invoice bought, line by line, with the lines' total
// beside the invoice's amount (nothing reconciles the two). A line tied to a stock material
// keeps that material's cost price current; lines are added and edited in a dialog and deleted
// at once.
class AlisFaturasiKalemleriScreen : public LineListPage {
    Q_OBJECT
public:
    explicit AlisFaturasiKalemleriScreen(AlisFaturasi fatura, QWidget* parent = nullptr);

    RecordTableModel<AlisFaturasiKalemi>* model() const { return m_model; }
    // Each line rounded to kuruş once, then summed.
    qint64 toplamKurus() const;

    QCoro::Task<> load() override;
    // The dialog for the line, or for a new line; a failed save opens it again with the input.
    QCoro::Task<> showKalemDialog(std::optional<AlisFaturasiKalemi> existing);
    QCoro::Task<> deleteKalem(qint64 lineId);

    // "2,5 m × ₺120,00".
    static QString subtitleOf(const AlisFaturasiKalemi& line);

protected:
    void addLine() override;

private:
    void showLines();

    AlisFaturasi m_fatura;
    QWidget* m_content;
    QLabel* m_emptyNote;
    RecordListView* m_list;
    QWidget* m_totalRow;
    QLabel* m_total;
    RecordTableModel<AlisFaturasiKalemi>* m_model;
    QList<StokMalzeme> m_materials;
};
