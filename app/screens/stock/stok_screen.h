#pragma once

#include <QList>

#include <QCoroTask>

#include "engine/stok_value.h"
#include "models/project.h"
#include "models/stok_hareket.h"
#include "models/stok_malzeme.h"
#include "widgets/shell_page.h"

class ListScreenFrame;
class QLabel;
class QMenu;
template <typename T>
class RecordTableModel;

// One material: its raw balance with the critical mark and the approximate value, its
// movements newest first, in- and out-movements through the movement dialog, the QR code,
// the barcode label, the editor and the deletion. Works on this machine's own database.
class StokScreen : public ShellPage {
    Q_OBJECT
public:
    // With `openMovementPrompt` the screen asks "Giriş" or "Çıkış" after every load.
    StokScreen(StokMalzeme malzeme, bool openMovementPrompt, QWidget* parent = nullptr);

    bool isLoading() const;
    const StokMalzeme& malzeme() const { return m_malzeme; }
    // Newest first, less movements whose deletion waits.
    const QList<StokHareket>& movements() const;
    // In-quantities less out-quantities of the loaded movements.
    double miktar() const;
    // The valuation of the loaded movements, oldest first.
    StokValue stokValue() const;
    QString projectName(std::optional<qint64> id) const;
    QMenu* menu() const { return m_menu; }
    RecordTableModel<StokHareket>* model() const { return m_model; }

    QCoro::Task<> load();
    void promptHareketTuru();
    QCoro::Task<> showHareketDialog(StokHareketTuru tur);
    void deleteHareket(qint64 id);
    void showQrCode();
    QCoro::Task<> printBarcodeLabel();
    void edit();
    QCoro::Task<> deleteMalzeme();

signals:
    void loaded();

private:
    // "+5 torba" for an entry, "-5 torba" for an exit.
    static QString movementText(const StokHareket& movement, const QString& unit);
    // The title and the header.
    void fill();
    // After an edit: the stored material replaces the shown one.
    QCoro::Task<> reloadMaterial();

    StokMalzeme m_malzeme;
    bool m_openMovementPrompt;
    QList<Project> m_projects;

    QLabel* m_title = nullptr;
    ListScreenFrame* m_frame;
    QLabel* m_quantity;
    QLabel* m_warning;
    QLabel* m_value;
    QMenu* m_menu;
    RecordTableModel<StokHareket>* m_model;
};
