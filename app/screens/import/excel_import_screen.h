#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include <QCoroTask>

#include "screens/import/excel_import_kind.h"
#include "services/picked_file.h"

class AppState;
class FloatingActionButton;
class ImportRowModel;
class LoadingStack;
class QLabel;
class QTableView;

// "Excel'den Kişi İçe Aktar" and "Excel'den Puantaj İçe Aktar": picks a spreadsheet (XLSX, or
// CSV), shows its rows with the person each one goes to and what happens to it, and writes
// them on "İçe Aktar". After a completed import the page closes itself with `finished(true)`.
class ExcelImportScreen : public QWidget {
    Q_OBJECT
public:
    // Asks the user for the file; nothing when the user cancels.
    using FilePicker = std::function<std::optional<PickedFile>(QWidget* parent)>;

    ExcelImportScreen(ExcelImportKind kind, AppState& state, QWidget* parent = nullptr);

    // Tests answer the file dialog through this.
    void setFilePicker(FilePicker picker) { m_picker = std::move(picker); }

    ExcelImportKind kind() const { return m_kind; }
    bool isLoading() const { return m_loading; }
    bool isSaving() const;
    ImportRowModel* rowModel() const { return m_model; }

    void pickFile();
    QCoro::Task<> commit();

signals:
    // Sent once, as the page closes itself after a completed import.
    void finished(bool committed);

private:
    void readFile(const PickedFile& file);
    void showRows();
    void setSaving(bool saving);

    ExcelImportKind m_kind;
    AppState& m_state;
    FilePicker m_picker;
    LoadingStack* m_body;
    QWidget* m_emptyPage;
    QWidget* m_rowsPage;
    QLabel* m_fileLine;
    QTableView* m_table;
    ImportRowModel* m_model;
    FloatingActionButton* m_commitButton;
    QString m_fileName;
    bool m_loading = false;
};
