#pragma once

#include <QCoroTask>

#include "screens/tools/tool_files_page.h"

class FloatingActionButton;
class QPushButton;

// "PDF Birleştir": two or more PDF files, put in order by dragging their cards, joined into one
// saved as "Birlesik_<ms>.pdf" in "araclar" and offered to add to the archive, open or share.
class MergePdfScreen : public ToolFilesPage {
    Q_OBJECT
public:
    explicit MergePdfScreen(AppState* state, QWidget* parent = nullptr);

    QPushButton* mergeButton() const { return makeControl(); }
    FloatingActionButton* addButton() const { return m_add; }

    // "+": appends the chosen PDF files in the dialog's order.
    void addFiles();
    QCoro::Task<> merge();

    using PdfPicker = Picker;
    // A picker in place of the file dialog; an empty one restores the dialog.
    static void setPdfPickerForTesting(PdfPicker picker);

private:
    FloatingActionButton* m_add;
};
