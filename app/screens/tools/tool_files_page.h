#pragma once

#include <QList>
#include <QMargins>
#include <QString>

#include <functional>
#include <optional>

#include <QCoroTask>

#include "operations/file_tool_operations.h"
#include "screens/tools/tool_file_card_delegate.h"
#include "services/picked_file.h"
#include "widgets/picker_seam.h"
#include "widgets/shell_page.h"

class AppState;
class BusySpinner;
class QLabel;
class QPushButton;
class QStackedLayout;
class ReorderableListView;
class ToolFilesModel;

// What the PDF-making tools' pages share: the chosen files as cards put in order by dragging,
// over the text shown while there are none, and under them the spinner beside the filled
// button that makes the PDF, saved in "araclar" and offered to add to the archive, open or
// share. The list lives as long as the page; a failed run leaves it as it was.
class ToolFilesPage : public ShellPage {
    Q_OBJECT
public:
    struct Spec {
        ToolFileCardDelegate::Look look;
        QString emptyText;
        const char* emptyName;
        const char* listName;
        QMargins cardMargins;
        const char* makeName;
        // The button's text while no run is on, from the number of files.
        std::function<QString(int files)> makeText;
        // The fewest files the button makes a PDF of.
        int fewest = 1;
        // The room left and right of the empty text.
        int emptyInset = 0;
    };
    using Picker = std::function<QList<PickedFile>(QWidget* parent)>;
    // The file dialog of a page's kind, which a test answers in its place.
    using FilesSeam = PickerSeam<QList<PickedFile>>;

    ToolFilesModel* model() const { return m_model; }
    ReorderableListView* list() const { return m_list; }
    bool isBusy() const { return m_busy; }

protected:
    // Without an app state (a shell that has none) nothing is offered for the archive.
    ToolFilesPage(const QString& title, AppState* state, QWidget* parent);

    // The files and the button under them, after what the page put on top.
    void placeFiles(const Spec& spec);
    QWidget* filesArea() const { return m_area; }
    QPushButton* makeControl() const { return m_make; }

    // Appends the files chosen through `seam` in the dialog's order, unless a run is on.
    void appendPicked(const FilesSeam& seam);
    // A control of the page's own that rests while a run is on.
    void restsWhileBusy(QWidget* control) { m_resting.append(control); }

    // Makes the PDF with `work`, `doing` on the button and the spinner turning meanwhile, then
    // offers it as `done`, named from `prefix`; after a failure "Hata: " and its reason show.
    // Nothing while a run is on or the files are fewer than the page's fewest.
    using Work = std::function<QCoro::Task<FileToolOperations::MadePdf>()>;
    QCoro::Task<> makeAndOffer(QString doing, Work work, QString done, QString prefix);

    // The cards, or the empty text while there are none, the list still while busy; the
    // button's text and whether it and the page's own controls work.
    void refresh();

private:
    AppState* m_state;
    ToolFilesModel* m_model;
    QWidget* m_area = nullptr;
    QStackedLayout* m_stack = nullptr;
    QLabel* m_empty = nullptr;
    ReorderableListView* m_list = nullptr;
    BusySpinner* m_spinner = nullptr;
    QPushButton* m_make = nullptr;
    QList<QWidget*> m_resting;
    int m_fewest = 1;
    std::function<QString(int)> m_makeText;
    bool m_busy = false;
};
