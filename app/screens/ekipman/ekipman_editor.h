#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

#include <QCoroTask>

#include "models/ekipman.h"
#include "models/servis_talebi.h"

class LinkChoice;
class LoadingStack;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class UnsavedChangesGuard;
template <typename T>
class RecordTableModel;

// The page of one piece of customer equipment, new or stored: owner (a person of any role),
// name, serial, installation and warranty dates, the maintenance period with the next due date
// following the edits, a note, and for a stored piece its service history with the billed
// total. Saving or deleting closes the page; a failure shows its reason and keeps the page.
class EkipmanEditor : public QWidget {
    Q_OBJECT
public:
    // Picks a day between `first` and `last`, opened on `initial`; none when dismissed.
    using DatePicker = std::function<std::optional<QDate>(const QDate& initial, const QDate& first,
                                                          const QDate& last)>;
    enum class DateField { kurulum, garanti };
    // The period choices in their order: label and days (none for "Yok").
    struct PeriodChoice {
        QString label;
        std::optional<qint64> days;
    };
    static const QList<PeriodChoice>& periodChoices();

    explicit EkipmanEditor(std::optional<Ekipman> ekipman, QWidget* parent = nullptr);

    QCoro::Task<> load();
    // Validates, writes and closes; one save at a time.
    QCoro::Task<> save();
    // Asks first; deletes at once, with no undo, and closes.
    QCoro::Task<> deleteEquipment();

    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }
    UnsavedChangesGuard* guard() const { return m_guard; }
    // The record the page would store now.
    Ekipman formEkipman() const;

    void setDatePicker(DatePicker picker) { m_picker = std::move(picker); }
    void pickDate(DateField field);
    void choosePeriod(std::optional<qint64> days);

signals:
    // Stored or deleted, just before the page closes.
    void done();

private:
    void showDates();
    void showPeriod();
    void showPreview();
    void showHistory();
    void markChanged();
    std::optional<qint64>& dateOf(DateField field);

    std::optional<Ekipman> m_ekipman;
    UnsavedChangesGuard* m_guard;
    DatePicker m_picker;
    LoadingStack* m_body;
    QScrollArea* m_scroll;
    QWidget* m_form;

    LinkChoice* m_customer;
    QLineEdit* m_name;
    QLineEdit* m_serial;
    QPushButton* m_kurulumRow;
    QPushButton* m_garantiRow;
    QHash<qint64, QAbstractButton*> m_periodChips;
    QLabel* m_preview;
    QPlainTextEdit* m_note;
    QWidget* m_history = nullptr;
    QLabel* m_historyTotal = nullptr;
    QLabel* m_historyEmpty = nullptr;
    QListView* m_historyList = nullptr;
    RecordTableModel<ServisTalebi>* m_historyModel = nullptr;
    QPushButton* m_saveButton;
    QPushButton* m_barSave;

    QHash<qint64, qint64> m_totals;
    std::optional<qint64> m_kurulum;
    std::optional<qint64> m_garanti;
    std::optional<qint64> m_period;
    bool m_loading = true;
    bool m_saving = false;
};
