#pragma once

#include <QDate>

#include <optional>

#include <QCoroTask>

#include "models/satin_alma_talebi.h"
#include "widgets/editor_page.h"

class AppState;
class DayRow;
class MoneyField;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// "Yeni Talep" or "Talebi Düzenle": a purchase request's status, need, quantity, stock material,
// supplier, unit price, project, delivery day, invoice, requester and note. Only typing marks
// the page changed; the status chips, the choices and the day do not. Writes go to this
// machine's database.
class SatinAlmaEditor : public EditorPage {
    Q_OBJECT
public:
    SatinAlmaEditor(AppState& state, std::optional<SatinAlmaTalebi> talep,
                    QWidget* parent = nullptr);

    // Reads the stock materials, projects and purchase invoices offered as choices.
    QCoro::Task<> loadRefs();
    bool isChanged() const;
    SatinAlmaDurumu durum() const { return m_durum; }
    std::optional<QDate> deliveryDay() const;
    void setDeliveryDay(std::optional<QDate> day);
    // The request as the form holds it.
    SatinAlmaTalebi record() const;

signals:
    void saved(const SatinAlmaTalebi& talep);

protected:
    // The need and the numbers; a refused one shows its message.
    bool validate() override;
    QCoro::Task<bool> write() override;

private:
    void setDurum(SatinAlmaDurumu durum);

    std::optional<SatinAlmaTalebi> m_talep;
    QButtonGroup* m_chips;
    QLineEdit* m_name;
    QLabel* m_nameError;
    QWidget* m_materialBox;
    LinkChoice* m_material;
    QLineEdit* m_quantity;
    QLabel* m_quantityError;
    QLineEdit* m_unit;
    LinkChoice* m_supplier;
    MoneyField* m_price;
    QLabel* m_priceError;
    LinkChoice* m_project;
    DayRow* m_delivery;
    QWidget* m_invoiceBox;
    LinkChoice* m_invoice;
    QLineEdit* m_requestedBy;
    QPlainTextEdit* m_note;

    SatinAlmaDurumu m_durum = SatinAlmaDurumu::talep;
};
