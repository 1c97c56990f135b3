#pragma once

#include <QList>

#include <functional>
#include <optional>

#include <QCoroTask>

#include "screens/shell/shell_page.h"
#include "screens/tools/tool_files_body.h"
#include "services/picked_file.h"

class AppState;
class FloatingActionButton;
class QPushButton;
class ReorderableListView;
class ToolFilesModel;

// "PDF Birleştir": two or more PDF files, put in order by dragging their cards, joined into one
// saved as "Birlesik_<ms>.pdf" in "araclar" and offered to add to the archive, open or share.
// The list lives as long as the page; a failed join leaves it as it was.
class MergePdfScreen : public ShellPage {
    Q_OBJECT
public:
    // Without an app state (a shell that has none) nothing is offered for the archive.
    explicit MergePdfScreen(AppState* state, QWidget* parent = nullptr);

    ToolFilesModel* model() const { return m_model; }
    ReorderableListView* list() const { return m_list; }
    QPushButton* mergeButton() const { return m_merge; }
    FloatingActionButton* addButton() const { return m_add; }
    bool isBusy() const;

    // "+": appends the chosen PDF files in the dialog's order.
    void addFiles();
    QCoro::Task<> merge();

    using PdfPicker = std::function<QList<PickedFile>(QWidget* parent)>;
    // A picker in place of the file dialog; an empty one restores the dialog.
    static void setPdfPickerForTesting(PdfPicker picker);

private:
    void refresh();

    AppState* m_state;
    ToolFilesModel* m_model;
    std::optional<ToolFilesBody> m_files;
    ReorderableListView* m_list;
    FloatingActionButton* m_add;
    QPushButton* m_merge;
};
