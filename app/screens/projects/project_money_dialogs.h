#pragma once

#include <QDate>
#include <QList>

#include <memory>
#include <optional>

#include "models/cash_book.h"
#include "models/fatura.h"
#include "models/hakedis.h"
#include "models/proje_butce_kalemi.h"
#include "models/stok_malzeme.h"
#include "screens/projects/project_dialog_parts.h"
#include "widgets/cut_corner_dialog.h"

class LinkChoice;
class MoneyField;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// "Malzeme Ekle" or "Malzeme Düzenle": a budget line, optionally picked from the stock.
// "Kaydet" closes only with a description and a quantity above 0.
class ButceKalemiDialog : public CutCornerDialog {
    Q_OBJECT
public:
    // `materials` are offered by name under "Stoktan seç (opsiyonel)" when there are any.
    ButceKalemiDialog(const std::optional<ProjeButceKalemi>& existing, QList<StokMalzeme> materials,
                      QWidget* parent = nullptr);

    // The line as typed, trimmed; an edited line keeps its id, project and time.
    ProjeButceKalemi record() const;
    void accept() override;

private:
    void pick();

    ProjeButceKalemi m_line;
    QList<StokMalzeme> m_materials;
    LinkChoice* m_material = nullptr;
    QLineEdit* m_description;
    QLineEdit* m_quantity;
    QLineEdit* m_unit;
    MoneyField* m_unitCost;
    QLabel* m_error;
};

// "Kâr Marjı" or "KDV": one percentage; an empty field clears it.
class YuzdeDialog : public CutCornerDialog {
    Q_OBJECT
public:
    YuzdeDialog(const QString& title, std::optional<double> current, QWidget* parent = nullptr);

    std::optional<double> value() const;
    void accept() override;

private:
    QLineEdit* m_field;
    QLabel* m_error;
};

// "Kaç gün önce?" or "Kaç gün hareketsizse?": a whole number of days. "Kaydet" closes; only a
// whole number from 1 to kMostDays counts. A larger number is said and keeps the dialog open:
// it would put the day out of the calendar's reach.
class GunSayisiDialog : public CutCornerDialog {
    Q_OBJECT
public:
    static constexpr qint64 kMostDays = 3650;

    GunSayisiDialog(const QString& title, qint64 current, QWidget* parent = nullptr);

    std::optional<qint64> value() const;
    void accept() override;

private:
    QLineEdit* m_field;
    QLabel* m_error;
};

// "Fatura Ekle": amount, date, the progress payment it bills and a note.
class FaturaDialog : public CutCornerDialog {
    Q_OBJECT
public:
    FaturaDialog(qint64 projectId, QList<Hakedis> hakedisler, QWidget* parent = nullptr);
    ~FaturaDialog() override;

    // The invoice as typed; dated now unless a day was picked (that day's local midnight).
    Fatura record() const;
    ProjectDayButton& day() { return *m_day; }
    void accept() override;

private:
    qint64 m_projectId;
    QList<Hakedis> m_hakedisler;
    MoneyField* m_amount;
    std::unique_ptr<ProjectDayButton> m_day;
    LinkChoice* m_hakedis = nullptr;
    QLineEdit* m_note;
};

// "Tahsilat Ekle": amount, note and the book the money went into, if any.
class TahsilatDialog : public CutCornerDialog {
    Q_OBJECT
public:
    explicit TahsilatDialog(QList<CashBook> books, QWidget* parent = nullptr);
    ~TahsilatDialog() override;

    double amount() const;
    QString note() const;
    std::optional<qint64> bookId() const;
    void accept() override;

private:
    QList<CashBook> m_books;
    MoneyField* m_amount;
    QLineEdit* m_note;
    LinkChoice* m_book = nullptr;
};
