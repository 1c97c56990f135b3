#pragma once

#include <QList>

#include <optional>

#include "models/business_type.h"
#include "models/proje_sablon_kalemi.h"
#include "models/proje_sablon_poz_kalemi.h"
#include "models/proje_sablonu.h"
#include "models/stok_malzeme.h"
#include "screens/projects/material_line_dialog.h"
#include "widgets/form_dialog.h"

class MoneyField;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The sector drop-down of the template dialogs: the seven sector labels in their order, after
// "Tüm Sektörler" (no sector) when asked.
QComboBox* sectorCombo(QWidget* owner, const char* name, bool withAll,
                       std::optional<BusinessType> start);
std::optional<BusinessType> sectorOf(const QComboBox* combo);

// A template's name and sector: "Yeni Proje Şablonu", "Şablonu Düzenle" or "Şablon Olarak
// Kaydet". "Kaydet" always closes; an empty name is the caller's to ignore.
class ProjeSablonDialog : public FormDialog {
    Q_OBJECT
public:
    ProjeSablonDialog(const QString& title, const QString& name, BusinessType sector,
                      QWidget* parent = nullptr);

    QString name() const;
    BusinessType sector() const;
    // The name and the sector, as one answer.
    std::pair<QString, BusinessType> answer() const { return {name(), sector()}; }

protected:
    void check() override {}

private:
    QLineEdit* m_name;
    QComboBox* m_sector;
};

// "Şablondan Ekle": a sector ("Tüm Sektörler" or one of the seven) and a template of it.
// "Uygula" is enabled only while a template is chosen; changing the sector drops a choice
// that the new sector does not offer.
class SablondanEkleDialog : public FormDialog {
    Q_OBJECT
public:
    SablondanEkleDialog(QList<ProjeSablonu> templates, std::optional<BusinessType> sector,
                        QWidget* parent = nullptr);

    // The templates the chosen sector offers, by name.
    QList<ProjeSablonu> offered() const;
    std::optional<ProjeSablonu> chosen() const;

protected:
    void check() override {}

private:
    void showOffered();

    QList<ProjeSablonu> m_templates;
    QComboBox* m_sector;
    QLabel* m_none;
    QLabel* m_templateLabel;
    QComboBox* m_template;
    QPushButton* m_apply = nullptr;
    std::optional<qint64> m_chosenId;
};

// "Malzeme Ekle" or "Malzeme Düzenle": a template's material line, optionally picked from the
// stock; its cost may take any sign.
class SablonKalemiDialog : public MaterialLineDialog {
    Q_OBJECT
public:
    SablonKalemiDialog(const std::optional<ProjeSablonKalemi>& existing,
                       QList<StokMalzeme> materials, QWidget* parent = nullptr);
    // Opened on `shown` (as typed before a failed write); `editing` names a stored line.
    SablonKalemiDialog(const std::optional<ProjeSablonKalemi>& shown, bool editing,
                       QList<StokMalzeme> materials, QWidget* parent);

    ProjeSablonKalemi record() const;

private:
    ProjeSablonKalemi m_line;
};

// "Poz Kalemi Ekle" or "Poz Kalemi Düzenle": a template's unit-price line. "Kaydet" closes only
// with a description and a contract quantity above 0, else "Açıklama ve miktar gerekli".
class SablonPozKalemiDialog : public FormDialog {
    Q_OBJECT
public:
    SablonPozKalemiDialog(const std::optional<ProjeSablonPozKalemi>& existing,
                          QWidget* parent = nullptr);
    // Opened on `shown` (as typed before a failed write); `editing` names a stored line.
    SablonPozKalemiDialog(const std::optional<ProjeSablonPozKalemi>& shown, bool editing,
                          QWidget* parent);

    ProjeSablonPozKalemi record() const;

protected:
    void check() override;

private:
    ProjeSablonPozKalemi m_line;
    QLineEdit* m_kod;
    QLineEdit* m_description;
    QLineEdit* m_quantity;
    QLineEdit* m_unit;
    MoneyField* m_price;
    QLabel* m_error;
};
