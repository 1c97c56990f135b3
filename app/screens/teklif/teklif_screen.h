#pragma once

#include <QPointer>

#include <optional>

#include <QCoroTask>

#include "models/teklif.h"
#include "widgets/list_screen_frame.h"
#include "widgets/shell_page.h"

class AppState;
class TeklifFilterProxy;

// "Teklifler": every customer quote, read through the data repository (on a client the
// office's, read-only), filtered by status and sorted three ways. A quote opens its editor,
// prints as a PDF, becomes a project or is deleted with a few seconds to take it back; several
// go at once from selection mode. The list exports as CSV everywhere.
class TeklifScreen : public ShellPage {
    Q_OBJECT
public:
    explicit TeklifScreen(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const { return m_frame->isLoading(); }
    const QString& errorText() const { return m_frame->body()->errorText(); }
    RecordTableModel<Teklif>* model() const { return m_model; }
    TeklifFilterProxy* proxy() const { return m_proxy; }
    SelectionState* selection() const { return m_frame->selection(); }

    QCoro::Task<> load();
    // The editor for the quote, or for a new quote; a save reloads the list.
    void edit(const std::optional<Teklif>& quote);
    void deleteQuote(qint64 id) { m_frame->deleteOne(id); }
    void bulkDelete() { m_frame->bulkDelete(); }
    QCoro::Task<QString> exportCsv();
    QCoro::Task<> exportPdf(Teklif quote);
    QCoro::Task<> convertToProject(Teklif quote);
    void chooseStatus(std::optional<TeklifDurumu> status);

private:
    // The card's menu: edit, PDF, conversion while it has no project, deletion.
    QList<PopupAction> menuOf(const Teklif& quote);

    AppState& m_state;
    // On a client the list is the office's: it only reads, and still exports.
    bool m_writable;
    bool m_exports;
    RecordTableModel<Teklif>* m_model;
    TeklifFilterProxy* m_proxy;
    ListScreenFrame* m_frame;
    RecordCardDelegate* m_delegate;
};
