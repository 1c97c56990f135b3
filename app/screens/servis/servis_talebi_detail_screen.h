#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

#include <optional>

#include <QCoroTask>

#include "models/ekipman.h"
#include "models/employee.h"
#include "models/servis_parca_kullanimi.h"
#include "models/servis_talebi.h"
#include "models/stok_malzeme.h"

class AppState;
class BusySpinner;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// The office's page for one service request on this machine's database: state, timeline,
// response time, quote and its answer, satisfaction, device and warranty, the state steps,
// checklist, photos, the customer's signature, parts and the billed completion, the service
// form PDF, editing and a similar new request. Every write re-reads the stored row and
// changes only its own field, then the page reloads.
class ServisTalebiDetailScreen : public QWidget {
    Q_OBJECT
public:
    ServisTalebiDetailScreen(AppState& state, qint64 id, QWidget* parent = nullptr);

    bool isLoading() const { return !m_talep.has_value(); }
    double parcaToplami() const;

    QCoro::Task<> load();
    QCoro::Task<> changeDurum(ServisDurumu target);
    QCoro::Task<> sendTeklif();
    QCoro::Task<> teklifKarari(bool accepted);
    void toggleChecklistItem(int index, bool done);
    void setMemnuniyet(int score);
    void addPhoto();
    void removePhoto(const QString& path);
    void captureSignature();
    void clearSignature();
    QCoro::Task<> addParca();
    void removeParca(qint64 partId);
    QCoro::Task<> complete();
    // The service form behind the progress, then its sheet; the saved file's path, empty when
    // it failed.
    QCoro::Task<QString> exportServisFormuPdf();

private:
    void rebuild();
    // Before the first page: the reason in place of the spinner.
    void showLoadFailure(const QString& text);
    QWidget* buildTitleBar(QWidget* parent);
    void addStatusSection(QVBoxLayout* column, QWidget* page);
    void addQuoteAndRating(QVBoxLayout* column, QWidget* page);
    void addInfoCard(QVBoxLayout* column, QWidget* page);
    void addActions(QVBoxLayout* column, QWidget* page);
    void addChecklist(QVBoxLayout* column, QWidget* page);
    void addPhotos(QVBoxLayout* column, QWidget* page);
    void addSignature(QVBoxLayout* column, QWidget* page);
    void addParts(QVBoxLayout* column, QWidget* page);
    // Awaits a write; a failure shows its reason. Then the page reloads either way.
    QCoro::Task<> write(QCoro::Task<> change);
    void openEditor(bool similar);
    QString deviceText() const;
    bool isEditable() const;
    bool isUnderWarranty() const;

    AppState& m_state;
    qint64 m_id;
    std::optional<ServisTalebi> m_talep;
    std::optional<Employee> m_customer;
    std::optional<Employee> m_technician;
    std::optional<Ekipman> m_equipment;
    QList<ServisParcaKullanimi> m_parts;
    QHash<qint64, StokMalzeme> m_materials;
    QList<StokMalzeme> m_materialList;

    QStackedWidget* m_stack;
    BusySpinner* m_spinner;
    QLabel* m_message;
    QPushButton* m_retry;
    QWidget* m_page = nullptr;
};
