#pragma once

#include <QCoroTask>

#include "screens/tools/tool_files_page.h"

class QPushButton;

// "Belge Tara → PDF": images chosen with "Belge Tara" or "Galeri" (the same file dialog here),
// put in page order by dragging their cards, made into one PDF of one A4 page each, saved as
// "Belge_<ms>.pdf" in "araclar" and offered to add to the archive, open or share.
class PhotoToPdfScreen : public ToolFilesPage {
    Q_OBJECT
public:
    explicit PhotoToPdfScreen(AppState* state, QWidget* parent = nullptr);

    QPushButton* makeButton() const { return makeControl(); }

    // "Belge Tara" and "Galeri": appends the chosen images in the dialog's order.
    void addImages();
    QCoro::Task<> makePdf();

    using ImagePicker = Picker;
    // A picker in place of the file dialog; an empty one restores the dialog.
    static void setImagePickerForTesting(ImagePicker picker);

private:
    QPushButton* m_scan;
    QPushButton* m_gallery;
};
