#pragma once

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

#include <QCoroTask>

#include "operations/cari_import_operations.h"
#include "services/cari_import_service.h"
#include "widgets/import_page.h"

class AppState;
class CariReviewModel;
class QComboBox;
class QLabel;
class QListView;
class QPushButton;

// "Veri Aktarım Merkezi": current accounts and their movements from another program's Excel
// workbook, CSV file or one e-invoice. The user picks the file, confirms which column means
// what, reviews every movement with its matched person, and stores them on "İçe Aktar".
// After a completed import the page closes itself with `finished(true)`; after a failure part
// way it stays, without the rows already stored, and a second press goes on from there.
class DataImportScreen : public ImportPage {
    Q_OBJECT
public:
    enum class Stage { pick, mapColumns, review };
    // Asks the user for the file's path; nothing when the user cancels.
    using FilePicker = std::function<std::optional<QString>(QWidget* parent)>;

    explicit DataImportScreen(AppState& state, QWidget* parent = nullptr);

    // Tests answer the file dialog through this.
    void setFilePicker(FilePicker picker) { m_picker = std::move(picker); }

    Stage stage() const { return m_stage; }
    bool isBusy() const { return m_busy; }
    const std::optional<QString>& error() const { return m_error; }
    const CariColumnGuess& guess() const { return m_guess; }
    CariReviewModel* reviewModel() const { return m_review; }

    QCoro::Task<> pickFile();
    // Reads the file at `path` as a chosen one.
    QCoro::Task<> readFile(QString path);
    // The mapping's "Devam".
    QCoro::Task<> parseRows();
    QCoro::Task<> commit() override;

private:
    void startMapping(SheetTable table);
    void showStage();
    void fillPickers();

    AppState& m_state;
    FilePicker m_picker;
    Stage m_stage = Stage::pick;
    bool m_busy = false;
    std::optional<QString> m_fileName;
    std::optional<QString> m_error;
    SheetTable m_table;
    CariColumnGuess m_guess;
    // Persons made by earlier presses of "İçe Aktar", and what those presses stored.
    CariImportOperations::CreatedPersons m_created;
    CariImportOperations::StoreOutcome m_done;

    QWidget* m_pickPage;
    QWidget* m_errorBox;
    QLabel* m_errorText;
    QWidget* m_mapPage;
    QLabel* m_mapHeadline;
    QList<QComboBox*> m_pickers;
    QPushButton* m_continue;
    QWidget* m_reviewPage;
    QListView* m_reviewList;
    CariReviewModel* m_review;
};
