#pragma once

#include <QList>

#include <functional>
#include <optional>

#include <QCoroTask>

#include "screens/shell/shell_page.h"
#include "screens/tools/tool_files_body.h"
#include "services/picked_file.h"

class AppState;
class QPushButton;
class ReorderableListView;
class ToolFilesModel;

// "Belge Tara → PDF": images chosen with "Belge Tara" or "Galeri" (the same file dialog here),
// put in page order by dragging their cards, made into one PDF of one A4 page each, saved as
// "Belge_<ms>.pdf" in "araclar" and offered to add to the archive, open or share. The list
// lives as long as the page; a failed run leaves it as it was.
class PhotoToPdfScreen : public ShellPage {
    Q_OBJECT
public:
    // Without an app state (a shell that has none) nothing is offered for the archive.
    explicit PhotoToPdfScreen(AppState* state, QWidget* parent = nullptr);

    ToolFilesModel* model() const { return m_model; }
    ReorderableListView* list() const { return m_list; }
    QPushButton* makeButton() const { return m_make; }
    bool isBusy() const;

    // "Belge Tara" and "Galeri": appends the chosen images in the dialog's order.
    void addImages();
    QCoro::Task<> makePdf();

    using ImagePicker = std::function<QList<PickedFile>(QWidget* parent)>;
    // A picker in place of the file dialog; an empty one restores the dialog.
    static void setImagePickerForTesting(ImagePicker picker);

private:
    void refresh();

    AppState* m_state;
    ToolFilesModel* m_model;
    QPushButton* m_scan;
    QPushButton* m_gallery;
    std::optional<ToolFilesBody> m_files;
    ReorderableListView* m_list;
    QPushButton* m_make;
};
