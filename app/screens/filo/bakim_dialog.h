#pragma once

#include "models/arac_bakim.h"
#include "widgets/form_dialog.h"

class MoneyField;
class QLabel;
class QLineEdit;
class DayRow;

// "Bakım Ekle": the kind of maintenance, its day (the moment the dialog opened until another
// day is picked), the amount, the odometer reading and a note. "Kaydet" refuses a blank kind
// and an amount or reading that is no number.
class BakimDialog : public FormDialog {
    Q_OBJECT
public:
    static inline const QString kKindMessage = QStringLiteral("Bakım türü girin");
    static inline const QString kAmountMessage = QStringLiteral("Geçerli bir tutar girin");
    static inline const QString kKmMessage = QStringLiteral("Geçerli bir kilometre girin");
    // Kilometres up to a figure no vehicle reaches.
    static constexpr qint64 kMostKm = 9'999'999;

    BakimDialog(qint64 vehicleId, qint64 nowMs, QWidget* parent = nullptr);

    // The entry as typed; call after the dialog was accepted.
    AracBakim bakim() const;
    void pickDate();

protected:
    void check() override;

private:
    qint64 m_vehicleId;
    DayRow* m_day;
    QLineEdit* m_kind;
    QLabel* m_kindError;
    MoneyField* m_amount;
    QLineEdit* m_km;
    QLabel* m_kmError;
    QLineEdit* m_note;
};
