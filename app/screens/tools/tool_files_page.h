#pragma once

#include <QMargins>
#include <QString>

#include <functional>
#include <optional>

#include <QCoroTask>

#include "operations/file_tool_operations.h"
#include "screens/tools/tool_file_card_delegate.h"

class BusySpinner;
class QLabel;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;
class QWidget;
class ReorderableListView;
class ToolFilesModel;

// What the PDF-making tools share: the chosen files as cards put in order by dragging, over the
// text shown while there are none, and under them the spinner beside the filled button that
// makes the PDF.
class ToolFilesBody {
public:
    struct Spec {
        ToolFileCardDelegate::Look look;
        QString emptyText;
        const char* emptyName;
        const char* listName;
        QMargins cardMargins;
        const char* makeName;
        // The room left and right of the empty text.
        int emptyInset = 0;
    };

    ToolFilesBody(QVBoxLayout* body, QWidget* page, ToolFilesModel* model, const Spec& spec);

    QWidget* area() const { return m_area; }
    ReorderableListView* list() const { return m_list; }
    QPushButton* makeButton() const { return m_make; }
    bool isBusy() const { return m_busy; }

    // The cards, or the empty text while there are none; the list is still while busy.
    void showFiles();
    // Makes the PDF with `work`, `doing` on the button and the spinner turning meanwhile, and
    // `refresh` run as the page turns busy and back. The made PDF; none after a failure, shown as
    // "Hata: " and its reason, or when the page went.
    using Work = std::function<QCoro::Task<FileToolOperations::MadePdf>()>;
    QCoro::Task<std::optional<FileToolOperations::MadePdf>> make(QWidget* page, QString doing,
                                                                 std::function<void()> refresh,
                                                                 Work work);

private:
    ToolFilesModel* m_model;
    QWidget* m_area;
    QStackedLayout* m_stack;
    QLabel* m_empty;
    ReorderableListView* m_list;
    BusySpinner* m_spinner;
    QPushButton* m_make;
    bool m_busy = false;
};
