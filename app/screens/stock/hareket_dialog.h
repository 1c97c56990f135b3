#pragma once

#include <QDate>
#include <QList>

#include <optional>

#include "models/project.h"
#include "models/stok_hareket.h"
#include "widgets/form_dialog.h"

class DayRow;

// "Giriş Ekle" or "Çıkış Ekle": the quantity, for an entry its unit price, the date, for an
// exit the project, and a note. "Kaydet" refuses a quantity that is not above 0.
class HareketDialog : public FormDialog {
    Q_OBJECT
public:
    HareketDialog(StokHareketTuru tur, const QString& unit, const QList<Project>& projects,
                  qint64 nowMs, QWidget* parent = nullptr);

    // The movement as typed, for `malzemeId`; call after the dialog was accepted.
    StokHareket movement(qint64 malzemeId) const;
    // The day chosen, taken from its local midnight.
    void setDate(const QDate& day);

protected:
    void check() override;

private:
    StokHareketTuru m_tur;
    QLineEdit* m_quantity;
    QLabel* m_quantityError;
    MoneyField* m_unitCost = nullptr;
    DayRow* m_date;
    LinkChoice* m_project = nullptr;
    QLineEdit* m_note;
};
