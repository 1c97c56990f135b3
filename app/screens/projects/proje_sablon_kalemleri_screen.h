#pragma once

#include <optional>

#include <QCoroTask>

#include "models/proje_sablonu.h"
#include "operations/proje_sablon_operations.h"
#include "widgets/line_list_page.h"
#include "widgets/write_feedback.h"

class QScrollArea;

// One template's lines: its material lines with their cost total and its unit-price lines
// with the contract total. Each change is written at once and the lines read again; a line's
// delete icon deletes it without a question.
class ProjeSablonKalemleriScreen : public LineListPage {
    Q_OBJECT
public:
    explicit ProjeSablonKalemleriScreen(ProjeSablonu sablon, QWidget* parent = nullptr);

    const ProjeSablonOperations::Kalemler& kalemler() const { return m_kalemler; }

    QCoro::Task<> load() override;
    QCoro::Task<> showKalemDialog(std::optional<ProjeSablonKalemi> existing);
    QCoro::Task<> showPozKalemiDialog(std::optional<ProjeSablonPozKalemi> existing);
    QCoro::Task<> deleteKalem(qint64 id);
    QCoro::Task<> deletePozKalemi(qint64 id);

private:
    void rebuild();
    // Writes, then reads the lines again while the page is shown.
    template <typename T>
    QCoro::Task<> writeThenLoad(QCoro::Task<T> write)
    {
        return writeThenReload(this, std::move(write), [this] { return load(); });
    }

    ProjeSablonu m_sablon;
    ProjeSablonOperations::Kalemler m_kalemler;
    QScrollArea* m_scroll;
};
