#pragma once

#include <QHash>
#include <QList>

#include <optional>

#include <QCoroTask>

#include "models/ekipman.h"
#include "models/servis_talebi.h"
#include "widgets/editor_page.h"

class DayRow;
class LinkChoice;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
template <typename T>
class RecordTableModel;

// The page of one piece of customer equipment, new or stored: owner (a person of any role),
// name, serial, installation and warranty dates, the maintenance period with the next due date
// following the edits, a note, and for a stored piece its service history with the billed
// total. Saving or deleting closes the page; a failure shows its reason and keeps the page.
class EkipmanEditor : public EditorPage {
    Q_OBJECT
public:
    // The period choices in their order: label and days (none for "Yok").
    struct PeriodChoice {
        QString label;
        std::optional<qint64> days;
    };
    static const QList<PeriodChoice>& periodChoices();

    explicit EkipmanEditor(std::optional<Ekipman> ekipman, QWidget* parent = nullptr);

    QCoro::Task<> load();
    // Asks first; deletes at once, with no undo, and closes.
    QCoro::Task<> deleteEquipment();

    bool isLoading() const { return m_loading; }
    // The record the page would store now.
    Ekipman formEkipman() const;

    void choosePeriod(std::optional<qint64> days);

signals:
    // Stored or deleted, just before the page closes.
    void done();

protected:
    bool validate() override;
    QCoro::Task<bool> write() override;

private:
    void showPeriod();
    void showPreview();
    void showHistory();
    void markChanged();

    std::optional<Ekipman> m_ekipman;

    LinkChoice* m_customer;
    QLineEdit* m_name;
    QLineEdit* m_serial;
    DayRow* m_kurulum;
    DayRow* m_garanti;
    QButtonGroup* m_periodChips;
    QLabel* m_preview;
    QPlainTextEdit* m_note;
    QWidget* m_history = nullptr;
    QLabel* m_historyTotal = nullptr;
    QLabel* m_historyEmpty = nullptr;
    QListView* m_historyList = nullptr;
    RecordTableModel<ServisTalebi>* m_historyModel = nullptr;

    QHash<qint64, qint64> m_totals;
    std::optional<qint64> m_period;
    bool m_loading = true;
};
