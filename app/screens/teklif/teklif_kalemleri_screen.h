#pragma once

#include <QHash>
#include <QPointer>

#include <optional>

#include <QCoroTask>

#include "models/teklif_kalemi.h"
#include "widgets/line_list_page.h"

class SnackBar;
template <typename T>
class RecordTableModel;

// "Teklif Kalemleri": the lines of one stored quote with their running total. Lines are added
// and edited in a small dialog and deleted with a few seconds to take it back. The quote's
// amount is not written here; its editor takes the lines' sum when this page closes.
class TeklifKalemleriScreen : public LineListPage {
    Q_OBJECT
public:
    explicit TeklifKalemleriScreen(qint64 teklifId, QWidget* parent = nullptr);
    // Deletions still waiting are carried out now, so that the editor sums what is left.
    ~TeklifKalemleriScreen() override;

    RecordTableModel<TeklifKalemi>* model() const { return m_model; }
    // The shown lines' total: each line rounded to kuruş, then summed.
    qint64 toplamKurus() const;

    QCoro::Task<> load() override;
    // The dialog for the line, or for a new line; a save stores it and reads the lines again.
    QCoro::Task<> showEditor(std::optional<TeklifKalemi> existing);
    // Takes the line out at once and deletes it after the grace period unless taken back.
    void deleteLine(qint64 lineId);

protected:
    void addLine() override;

private:
    qint64 m_teklifId;
    RecordTableModel<TeklifKalemi>* m_model;
    // Undo keys of this page's deletions with their line ids.
    QHash<QString, qint64> m_scheduled;
    // The "Kalem silindi" message of the last deletion, taken away when closing carries it out.
    QPointer<SnackBar> m_lastMessage;
};
