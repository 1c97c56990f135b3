/*
 * Leads the user from picking a spreadsheet, through a table of its rows, to writing them.
 * pickFile() makes sure the persons are read, asks for the file and passes it to readFile(), which
 * parses on a worker and fills the model. showRows() then chooses between the empty page and the
 * table by the model's row count alone. commit() writes the rows with the targets chosen in the
 * table. These steps are coroutines, so m_loading and isSaving() keep them from overlapping, and
 * after a wait they check that the page still exists before touching it.
 */
#include "screens/import/excel_import_screen.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <QCoroFuture>

#include <memory>

#include "providers/app_state.h"
#include "providers/excel_import_writer.h"
#include "screens/import/import_row_model.h"
#include "screens/import/import_target_delegate.h"
#include "services/csv_reader.h"
#include "services/excel_import_service.h"
#include "services/worker_task.h"
#include "services/xlsx_reader.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/app_paths.h"
#include "utils/friendly_error.h"
#include "widgets/empty_state.h"
#include "widgets/floating_action_button.h"
#include "widgets/hint_label.h"
#include "widgets/loading_stack.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/variant_button.h"

namespace {

// Tall enough for the drop-down of each row.
constexpr int kRowHeight = 40;

// Puts each name in double quotes and joins them with commas, as in "Ad Soyad", "Tarih".
QString quoted(const QStringList& names)
{
    QStringList parts;
    for (const QString& name : names) {
        parts.append(QLatin1Char('"') + name + QLatin1Char('"'));
    }
    return parts.join(QStringLiteral(", "));
}

QString helpText(ExcelImportKind kind)
{
    const QString lead = QStringLiteral("İlk satırda başlık olsun: ");
    if (kind == ExcelImportKind::employees) {
        return lead +
               quoted({QStringLiteral("Ad Soyad"), QStringLiteral("Telefon"),
                       QStringLiteral("IBAN"), QStringLiteral("Günlük Ücret")}) +
               QStringLiteral(" (istediğin sırada, hepsi opsiyonel — sadece Ad Soyad zorunlu).");
    }
    // quoted() is called twice here so that the date format can stand directly behind the date
    // heading.
    return lead + quoted({QStringLiteral("Ad Soyad"), QStringLiteral("Tarih")}) +
           QStringLiteral(" (gg.aa.yyyy), ") + quoted({QStringLiteral("Durum")}) +
           QStringLiteral(
               " (Tam gün/Yarım gün/Gelmedi/İzinli/Raporlu/Resmi tatil/Hafta tatili "
               "ya da kısa kod: T/Y/G/İ/R/RT/HT).");
}

// The default for m_picker, which setFilePicker() can replace. The dialog returns an empty path on
// cancel, and that becomes nullopt.
std::optional<PickedFile> askForSheet(QWidget* parent)
{
    const QString path = QFileDialog::getOpenFileName(parent, QString(), AppPaths::documentsDir(),
                                                      QStringLiteral("Tablo (*.xlsx *.csv)"));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return PickedFile(path);
}

// The table of a picked file: a CSV by its text, all cells texts; anything else as a
// workbook, whose number cells say so.
SheetTable tableOf(const PickedFile& file)
{
    const QByteArray bytes = file.readAsBytes();
    // The name alone decides the format, in any letter case: "LISTE.CSV" is read as text too.
    if (file.name().endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
        return SheetCells::fromTexts(CsvReader::read(QString::fromUtf8(bytes)));
    }
    return XlsxReader::readFirstSheetCells(bytes, file.name());
}

// The rows of a picked file matched against the persons, and why there are none when so.
struct ReadRows {
    // Only the list that belongs to the import kind is filled; the other stays empty.
    QList<ParsedEmployeeRow> employees;
    QList<ParsedAttendanceRow> attendance;
    std::optional<QString> noRows;
};

// Runs on a worker thread, so it works from its arguments alone and touches neither the page nor
// the app state.
ReadRows readRows(const PickedFile& file, ExcelImportKind kind, const QList<Employee>& persons)
{
    const SheetTable table = tableOf(file);
    ReadRows read;
    if (kind == ExcelImportKind::employees) {
        read.employees = ExcelImportService::employeesFromTable(table, persons);
    } else {
        read.attendance = ExcelImportService::attendanceFromTable(table, persons);
    }
    // One of the lists is empty in any case, so both being empty means that the file gave no row.
    if (read.employees.isEmpty() && read.attendance.isEmpty()) {
        read.noRows = ExcelImportService::noRowsReason(table, file.name());
    }
    return read;
}

}  // namespace

ExcelImportScreen::ExcelImportScreen(ExcelImportKind kind, AppState& state, QWidget* parent)
    : ImportPage(QStringLiteral("excelImportScreen"),
                 kind == ExcelImportKind::employees ? QStringLiteral("Excel'den Kişi İçe Aktar")
                                                    : QStringLiteral("Excel'den Puantaj İçe Aktar"),
                 QStringLiteral("commitButton"), parent),
      m_kind(kind),
      m_state(state),
      m_picker(askForSheet)
{
    auto* chooseButton = namedButton(QStringLiteral("chooseFileButton"), nullptr,
                                     QStringLiteral(".xlsx Dosyası Seç"));
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    connect(chooseButton, &QPushButton::clicked, this, [this] { pickFile(); });
    m_emptyPage = new EmptyState(QStringLiteral("table_chart"), QString(), helpText(kind),
                                 chooseButton, steps(), QStringLiteral("importEmpty"));
    steps()->addWidget(m_emptyPage);

    // This call sets m_rowsPage, so it has to come before the widgets below that take the page as
    // their parent.
    QVBoxLayout* rowsLayout = addRowsStep(m_rowsPage);
    auto* fileBar = new QHBoxLayout;
    m_fileLine =
        namedLabel(QStringLiteral("importFileLine"), AppTheme::current().font(14, 700), m_rowsPage);
    fileBar->addWidget(m_fileLine, 1);
    auto* otherButton = namedButton(
        QStringLiteral("otherFileButton"), m_rowsPage, QStringLiteral("Başka dosya"),
        MaterialIcons::icon(QStringLiteral("refresh"), AppTheme::current().scheme.primary, 18));
    otherButton->setFlat(true);
    connect(otherButton, &QPushButton::clicked, this, [this] { pickFile(); });
    fileBar->addWidget(otherButton);
    rowsLayout->addLayout(fileBar);

    m_model = new ImportRowModel(kind, this);
    m_table = new QTableView(m_rowsPage);
    m_table->setObjectName(QStringLiteral("importRows"));
    m_table->setModel(m_model);
    m_table->setItemDelegateForColumn(ImportRowModel::Target, new ImportTargetDelegate(m_table));
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    // The drop-downs are persistent editors opened by showRows(), so clicks need not start any
    // editing.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setSectionResizeMode(ImportRowModel::Name,
                                                      QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(ImportRowModel::Detail, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(ImportRowModel::Target,
                                                      QHeaderView::ResizeToContents);
    rowsLayout->addWidget(m_table, 1);

    // Comes last because it reads the model and the pages built above; with no rows yet it shows
    // the empty page.
    showRows();
}

QCoro::Task<> ExcelImportScreen::pickFile()
{
    // A second press during a read or a save is ignored, so two runs cannot fill the model in
    // turn.
    if (m_loading || isSaving()) {
        co_return;
    }
    // The page may be destroyed while the coroutine waits, and a guarded pointer is the way to
    // notice it on resuming.
    const QPointer<QWidget> self(this);
    const bool read = co_await personsRead();
    if (!read || !isStillShown(self)) {
        co_return;
    }
    const std::optional<PickedFile> file = m_picker(this);
    // A modal dialog runs its own event loop, in which the page can go away, so it is checked
    // again here.
    if (!file || !self) {
        co_return;
    }
    co_await readFile(*file);
}

QCoro::Task<bool> ExcelImportScreen::personsRead()
{
    if (!m_state.personsUnreadReason()) {
        co_return true;
    }
    // Unread persons are not none: every row would become a new person, made twice.
    const QPointer<QWidget> self(this);
    m_loading = true;
    steps()->showLoading();
    const std::optional<QString> unread = co_await m_state.readUnreadPersons();
    // Checked before any member is touched; the caller takes false as a reason to stop.
    if (!self) {
        co_return false;
    }
    m_loading = false;
    // Takes the loading view away again and brings back whatever the model holds, on success and
    // on failure.
    showRows();
    if (unread) {
        SnackBar::show(this, *unread);
        co_return false;
    }
    co_return true;
}

// The file is taken by value because a reference could dangle once the coroutine has suspended.
QCoro::Task<> ExcelImportScreen::readFile(PickedFile file)
{
    const QPointer<QWidget> self(this);
    m_loading = true;
    steps()->showLoading();
    commitButton()->hide();
    // One snapshot serves both the matching and the model, so the drop-downs offer the same
    // persons that the rows were matched against.
    const QList<Employee> persons = m_state.employees();
    // The lambda captures copies and not the page, so the worker can finish even when the page is
    // gone.
    auto reading =
        startOnWorker([file, kind = m_kind, persons] { return readRows(file, kind, persons); });
    WorkerOutcome<ReadRows> outcome = co_await reading;
    if (!self) {
        co_return;
    }
    try {
        // When take() throws, the model and m_fileName are still untouched, so showRows() below
        // brings back the earlier file's rows under their own name.
        ReadRows read = outcome.take();
        if (m_kind == ExcelImportKind::employees) {
            m_model->setEmployeeRows(std::move(read.employees), persons);
        } else {
            m_model->setAttendanceRows(std::move(read.attendance), persons);
        }
        m_fileName = file.name();
        // A file that gives no row says why, rather than leaving the empty page unexplained.
        if (read.noRows) {
            SnackBar::show(this, *read.noRows);
        }
    } catch (...) {
        SnackBar::show(
            this, QStringLiteral("Dosya okunamadı: ") + friendlyError(std::current_exception()));
    }
    // Reached after success and failure alike; left set, the flag would block every later pick and
    // commit.
    m_loading = false;
    showRows();
}

void ExcelImportScreen::showRows()
{
    const int rows = m_model->rowCount();
    if (rows == 0) {
        steps()->setCurrentWidget(m_emptyPage);
        commitButton()->hide();
        return;
    }
    // Reads for example "liste.xlsx · 120 satır".
    m_fileLine->setText(m_fileName + QStringLiteral(" · ") + QString::number(rows) +
                        QStringLiteral(" satır"));
    for (int row = 0; row < rows; ++row) {
        // A model reset closes the persistent editors, so they are opened anew whenever rows are
        // shown.
        m_table->openPersistentEditor(m_model->index(row, ImportRowModel::Target));
    }
    // Done after the editors are open, because the view counts their size hints into the column
    // width.
    m_table->resizeColumnsToContents();
    steps()->setCurrentWidget(m_rowsPage);
    commitButton()->show();
    commitButton()->placeInCorner();
}

QCoro::Task<> ExcelImportScreen::commit()
{
    // Nothing is written while a file is being read, during another save, or without rows.
    if (isSaving() || m_loading || m_model->rowCount() == 0) {
        co_return;
    }
    const QPointer<QWidget> self(this);
    setSaving(true, m_table);
    // Shared with the writer, so the counts reached before an exception can still be read here.
    auto counts = std::make_shared<ExcelImportCounts>();
    const ExcelImportKind kind = m_kind;
    // The error is only noted in the catch, so that endSaving() runs the same way for both
    // outcomes before anything is reported.
    QString failure;
    try {
        if (kind == ExcelImportKind::employees) {
            co_await ExcelImportWriter::writeEmployees(m_state, m_model->employeeRows(), counts);
        } else {
            co_await ExcelImportWriter::writeAttendance(m_state, m_model->attendanceRows(), counts);
        }
    } catch (...) {
        failure = friendlyError(std::current_exception());
    }
    // A false result ends the commit here, before the model or any other member is used.
    if (!endSaving(self, m_table)) {
        co_return;
    }
    if (!failure.isEmpty()) {
        // The rows before the failure were written one by one (an office client's road): a
        // person made by them is not made a second time by the next press.
        const int written = counts->created + counts->updated + counts->skipped + counts->processed;
        for (int row = 0; row < written && row < m_model->rowCount(); ++row) {
            const QModelIndex cell = m_model->index(row, ImportRowModel::Target);
            // Only rows set to create are switched to skip; rows that update a person keep their
            // target and are written again on a retry.
            if (cell.data(ImportRowModel::TargetRole).toLongLong() == ParsedEmployeeRow::kCreate) {
                m_model->setData(cell, ParsedEmployeeRow::kSkip, ImportRowModel::TargetRole);
            }
        }
        SnackBar::show(this, QStringLiteral("İçe aktarma yarıda kaldı: %1 (%2 oluşturuldu, %3 "
                                            "güncellendi, %4 işlendi tamamlandıktan sonra durdu)")
                                 .arg(failure)
                                 .arg(counts->created)
                                 .arg(counts->updated)
                                 .arg(counts->processed));
        co_return;
    }
    finishImport(kind == ExcelImportKind::employees ? counts->employeesSummary()
                                                    : counts->attendanceSummary());
}
