#pragma once

#include <QList>

#include <memory>
#include <optional>

#include "models/cash_book.h"
#include "models/recurring_rule.h"
#include "widgets/form_dialog.h"

class LinkChoice;
class MoneyField;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Yeni Tekrarlayan İşlem" or "Düzenle": expense or income, description, amount, the book,
// category, the day of the month (1–28), start, an optional end and a note. A new rule is an
// expense of the first book on day 1, starting now, without end.
class RecurringRuleDialog : public FormDialog {
    Q_OBJECT
public:
    RecurringRuleDialog(const QList<CashBook>& books, const std::optional<RecurringRule>& rule,
                        QWidget* parent = nullptr);
    ~RecurringRuleDialog() override;

    // The rule typed; an edited rule keeps its id, active flag, month mark and creation time.
    RecurringRule record() const;

private:
    // Refuses an empty description ("Açıklama girin"), then an amount that is no number or
    // not above 0 ("Geçerli bir tutar girin"), then a missing book.
    void check() override;
    void pickStart();
    void pickEnd();
    void showDates();

    std::optional<RecurringRule> m_rule;
    bool m_income = false;
    qint64 m_startMs = 0;
    std::optional<qint64> m_endMs;
    QLineEdit* m_description;
    QLabel* m_descriptionError;
    MoneyField* m_amount;
    LinkChoice* m_book;
    QLabel* m_bookError;
    QLineEdit* m_category;
    QComboBox* m_day;
    QPushButton* m_start;
    QPushButton* m_end;
    QToolButton* m_endClear;
    QLineEdit* m_note;
};
