#pragma once

#include <QList>

#include <optional>

#include "models/cash_book.h"
#include "models/fatura.h"
#include "models/hakedis.h"
#include "models/proje_butce_kalemi.h"
#include "models/stok_malzeme.h"
#include "screens/projects/material_line_dialog.h"
#include "widgets/form_dialog.h"

class DayRow;
class LinkChoice;
class MoneyField;
class QLabel;
class QLineEdit;

// "Malzeme Ekle" or "Malzeme Düzenle": a budget line, optionally picked from the stock. Its cost
// is not below 0 and its amount fits a kuruş-exact column.
class ButceKalemiDialog : public MaterialLineDialog {
    Q_OBJECT
public:
    // `materials` are offered by name under "Stoktan seç (opsiyonel)" when there are any.
    ButceKalemiDialog(const std::optional<ProjeButceKalemi>& existing, QList<StokMalzeme> materials,
                      QWidget* parent = nullptr);

    // The line as typed, trimmed; an edited line keeps its id, project and time.
    ProjeButceKalemi record() const;

private:
    ProjeButceKalemi m_line;
};

// "Kâr Marjı" or "KDV": one percentage; an empty field clears it.
class YuzdeDialog : public FormDialog {
    Q_OBJECT
public:
    YuzdeDialog(const QString& title, std::optional<double> current, QWidget* parent = nullptr);

    std::optional<double> value() const;

protected:
    void check() override;

private:
    QLineEdit* m_field;
    QLabel* m_error;
};

// "Kaç gün önce?" or "Kaç gün hareketsizse?": a whole number of days. "Kaydet" closes; only a
// whole number from 1 to kMostDays counts. A larger number is said and keeps the dialog open:
// it would put the day out of the calendar's reach.
class GunSayisiDialog : public FormDialog {
    Q_OBJECT
public:
    static constexpr qint64 kMostDays = 3650;

    GunSayisiDialog(const QString& title, qint64 current, QWidget* parent = nullptr);

    std::optional<qint64> value() const;

protected:
    void check() override;

private:
    QLineEdit* m_field;
    QLabel* m_error;
};

// "Fatura Ekle": amount, date, the progress payment it bills and a note.
class FaturaDialog : public FormDialog {
    Q_OBJECT
public:
    FaturaDialog(qint64 projectId, QList<Hakedis> hakedisler, QWidget* parent = nullptr);

    // The invoice as typed; dated now unless a day was picked (that day's local midnight).
    Fatura record() const;
    DayRow* day() const { return m_day; }

protected:
    void check() override;

private:
    qint64 m_projectId;
    QList<Hakedis> m_hakedisler;
    MoneyField* m_amount;
    DayRow* m_day;
    LinkChoice* m_hakedis = nullptr;
    QLineEdit* m_note;
};

// "Tahsilat Ekle": amount, note and the book the money went into, if any.
class TahsilatDialog : public FormDialog {
    Q_OBJECT
public:
    explicit TahsilatDialog(QList<CashBook> books, QWidget* parent = nullptr);

    double amount() const;
    QString note() const;
    std::optional<qint64> bookId() const;

protected:
    void check() override;

private:
    QList<CashBook> m_books;
    MoneyField* m_amount;
    QLineEdit* m_note;
    LinkChoice* m_book = nullptr;
};
