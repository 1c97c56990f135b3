#pragma once

#include <functional>
#include <optional>

#include <QCoroTask>

#include "screens/import/excel_import_kind.h"
#include "services/picked_file.h"
#include "widgets/import_page.h"

class AppState;
class ImportRowModel;
class QLabel;
class QTableView;

// "Excel'den Kişi İçe Aktar" and "Excel'den Puantaj İçe Aktar": picks a spreadsheet (XLSX, or
// CSV), shows its rows with the person each one goes to and what happens to it, and writes
// them on "İçe Aktar". After a completed import the page closes itself with `finished(true)`.
class ExcelImportScreen : public ImportPage {
    Q_OBJECT
public:
    // Asks the user for the file; nothing when the user cancels.
    using FilePicker = std::function<std::optional<PickedFile>(QWidget* parent)>;

    ExcelImportScreen(ExcelImportKind kind, AppState& state, QWidget* parent = nullptr);

    // Tests answer the file dialog through this.
    void setFilePicker(FilePicker picker) { m_picker = std::move(picker); }

    bool isLoading() const { return m_loading; }
    ImportRowModel* rowModel() const { return m_model; }

    // Asks for the file and reads it; persons that could not be read are read again first.
    QCoro::Task<> pickFile();
    QCoro::Task<> commit() override;

private:
    // Reads and matches the file off the window's thread: a workbook of thousands of rows
    // takes a while to unpack.
    QCoro::Task<> readFile(PickedFile file);
    // Whether the persons the rows are matched against could be read, reading them again when
    // the last read failed; a failure says why.
    QCoro::Task<bool> personsRead();
    void showRows();

    ExcelImportKind m_kind;
    AppState& m_state;
    FilePicker m_picker;
    QWidget* m_emptyPage;
    QWidget* m_rowsPage;
    QLabel* m_fileLine;
    QTableView* m_table;
    ImportRowModel* m_model;
    QString m_fileName;
    bool m_loading = false;
};
