#pragma once

#include <optional>

#include <QCoroTask>

#include "models/stok_malzeme.h"
#include "widgets/editor_page.h"

class MoneyField;
class QLineEdit;
class QPlainTextEdit;

// The form of one material, new or stored, as a page: name, unit, critical level, sale price,
// barcode and note. The cost price comes from purchase invoices and is kept as it is. A change
// makes leaving ask first; a save closes the page and emits saved.
class StokMalzemeEditor : public EditorPage {
    Q_OBJECT
public:
    static inline const QString kCriticalMessage =
        QStringLiteral("Kritik seviye için geçerli bir sayı girin");
    static inline const QString kSalePriceMessage =
        QStringLiteral("Satış fiyatı için geçerli bir tutar girin");

    // `initialBarkod` fills the barcode of a new material only.
    explicit StokMalzemeEditor(std::optional<StokMalzeme> malzeme,
                               const QString& initialBarkod = {}, QWidget* parent = nullptr);

    // The material as the form would store it.
    StokMalzeme record() const;
    // Reads one barcode into the field.
    void scanBarkod();

signals:
    void saved(const StokMalzeme& malzeme);

protected:
    // An empty name or a typed text that is no number keeps the form open.
    bool validate() override;
    QCoro::Task<bool> write() override;

private:
    // Adds `field` when given (a money field), else a plain line edit.
    QLineEdit* addField(QWidget* page, const char* objectName, const QString& label,
                        const QString& hint, QLineEdit* field = nullptr);

    std::optional<StokMalzeme> m_malzeme;
    QLineEdit* m_name;
    QLineEdit* m_unit;
    QLineEdit* m_critical;
    MoneyField* m_salePrice;
    QLineEdit* m_barkod;
    QPlainTextEdit* m_note;
};
