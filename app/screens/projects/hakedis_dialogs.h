#pragma once

#include <QList>

#include <optional>

#include "models/hakedis.h"
#include "models/poz_kalemi.h"
#include "operations/hakedis_operations.h"
#include "widgets/form_dialog.h"

class DayRow;
class MoneyField;
class QLabel;
class QLineEdit;
class QPushButton;

// "Hakediş Ekle": an amount typed by hand, its day and a note. "Kaydet" closes only with an
// amount above 0; otherwise "Geçerli bir tutar girin" stands under it.
class HakedisDialog : public FormDialog {
    Q_OBJECT
public:
    HakedisDialog(qint64 projectId, QWidget* parent = nullptr);

    Hakedis record() const;
    DayRow* day() const { return m_day; }

protected:
    void check() override;

private:
    qint64 m_projectId;
    MoneyField* m_amount;
    DayRow* m_day;
    QLineEdit* m_note;
};

// "Hakediş Ekle — Metraj": the cumulative quantity of every unit-price item up to now, each
// starting at its previous one, with the period's amount worked out as it is typed. A blank
// field keeps the previous quantity; a text that is no number is refused under its field.
// "Kaydet" is enabled only while the amount is above 0 and every field reads.
class MetrajHakedisDialog : public FormDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 420;

    MetrajHakedisDialog(qint64 projectId, QList<PozKalemi> items,
                        HakedisOperations::MetrajBaseline baseline, QWidget* parent = nullptr);

    // The typed quantities of every item; a blank field gives the previous quantity (0 when
    // none).
    CumulativeMap current() const;
    // The payment without its amount, which the save works out from `current`.
    Hakedis record() const;
    DayRow* day() const { return m_day; }

protected:
    // "Kaydet" is enabled only while the amount can be saved.
    void check() override {}

private:
    void recompute();

    qint64 m_projectId;
    QList<PozKalemi> m_items;
    HakedisOperations::MetrajBaseline m_baseline;
    DayRow* m_day;
    QList<QLineEdit*> m_fields;
    QList<QLabel*> m_fieldErrors;
    QLabel* m_total;
    QLabel* m_warning;
    QLineEdit* m_note;
    QPushButton* m_save = nullptr;
    qint64 m_totalKurus = 0;
};
