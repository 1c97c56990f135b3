#pragma once

#include <QWidget>

#include <optional>

#include <QCoroTask>

#include "models/business_type.h"
#include "operations/proje_sablon_operations.h"

class ListScreenFrame;
template <typename T>
class RecordTableModel;

// "Proje Şablonları": the project templates of one sector (the firm's own at first) or of all,
// each with its material count and total. A template is added, renamed, moved to another
// sector or deleted here; a tap opens its lines.
class ProjeSablonlariScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProjeSablonlariScreen(QWidget* parent = nullptr);

    bool isLoading() const;
    std::optional<BusinessType> filter() const { return m_filter; }
    RecordTableModel<ProjeSablonOperations::Ozet>* model() const { return m_model; }
    static QString subtitleOf(const ProjeSablonOperations::Ozet& ozet);

    void setFilter(std::optional<BusinessType> sector);
    QCoro::Task<> load();
    // The dialog for the template, or for a new one; a new template opens its lines at once.
    QCoro::Task<> addOrEdit(std::optional<ProjeSablonu> existing);
    // Asks, then deletes the template with its lines.
    QCoro::Task<> deleteSablon(ProjeSablonu sablon);
    void openKalemler(const ProjeSablonu& sablon);

private:
    ListScreenFrame* m_frame;
    RecordTableModel<ProjeSablonOperations::Ozet>* m_model;
    std::optional<BusinessType> m_filter;
};
