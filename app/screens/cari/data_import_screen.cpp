/*
 * Takes one chosen file through three pages, picking, column mapping and review, and then stores
 * the reviewed rows. pickFile() hands a path to readFile(), which ends in the review for an
 * invoice, in the mapping for a table, or back on the first page with an error. parseRows() turns
 * the mapped table into review rows and commit() stores them. These steps return at once when
 * m_stage is not theirs or m_busy is set, and showStage() derives the visible page from those two
 * fields. They are coroutines, so they hold a QPointer to the page and test it after waiting.
 */
#include "screens/cari/data_import_screen.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "providers/app_state.h"
#include "screens/cari/cari_review_delegate.h"
#include "screens/cari/cari_review_model.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "widgets/edge_layout.h"
#include "widgets/floating_action_button.h"
#include "widgets/hint_label.h"
#include "widgets/loading_stack.h"
#include "widgets/record_list_view.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"
#include "widgets/ground_card.h"

namespace {

// Item data of the "—" entry. Real columns count from 0, so -1 cannot collide with one.
constexpr int kNoColumn = -1;

// The dialog returns an empty string on cancel; it becomes nullopt here, so that pickFile() tests
// for one kind of "no file".
std::optional<QString> askForImportFile(QWidget* parent)
{
    const QString path = QFileDialog::getOpenFileName(
        parent, QString(), QString(), QStringLiteral("Cari dosyası (*.xlsx *.csv *.xml)"));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

// The six meanings of the mapping, in the order of their pickers.
struct Meaning {
    const char* label;
    // A pointer to member lets one loop read and write the right field, as in `m_guess.*column`.
    std::optional<int> CariColumnGuess::*column;
};
// The index ties this table to `names` in the constructor and to m_pickers, so all three must keep
// one order: index 1 is "Tutar *", "amountColumn" and m_pickers.at(1).
const Meaning kMeanings[] = {
    {"Cari Adı *", &CariColumnGuess::nameCol},        {"Tutar *", &CariColumnGuess::amountCol},
    {"Tür (Borç/Alacak)", &CariColumnGuess::typeCol}, {"Tarih", &CariColumnGuess::dateCol},
    {"Vade Tarihi", &CariColumnGuess::dueDateCol},    {"Açıklama", &CariColumnGuess::noteCol},
};

}  // namespace

// Builds all three pages once; afterwards only their content and the page shown change.
// showStage() comes last because it uses widgets made before it.
DataImportScreen::DataImportScreen(AppState& state, QWidget* parent)
    : ImportPage(QStringLiteral("dataImportScreen"), QStringLiteral("Veri Aktarım Merkezi"),
                 QStringLiteral("importCommit"), parent),
      m_state(state),
      m_picker(askForImportFile)
{
    const auto& theme = AppTheme::current();

    // Pick: one centred column, whose texts wrap at its width.
    m_pickPage = new QWidget(steps());
    auto* pickRow = paddedRow(m_pickPage, QMargins(32, 24, 32, 24));
    auto* pickColumn = new QWidget(m_pickPage);
    pickColumn->setMaximumWidth(620);
    // Stretches of 1, 4 and 1 give the column about four sixths of the width until its maximum
    // stops it: of 900 px it gets 600, of 1200 px it gets 620 and the sides share the rest.
    pickRow->addStretch(1);
    pickRow->addWidget(pickColumn, 4);
    pickRow->addStretch(1);
    auto* pick = edgeColumn(pickColumn, 12);
    // With the stretch of 2 at the end, the spare height is split 1 to 2, which puts the content a
    // little above the middle.
    pick->addStretch(1);
    auto* icon = iconOnlyLabel(QStringLiteral("upload_file"), theme.scheme.primary, 72, pickColumn);
    icon->setAlignment(Qt::AlignCenter);
    pick->addWidget(icon);
    auto* intro = namedLabel(
        QStringLiteral("importIntro"), theme.font(15), pickColumn,
        QStringLiteral("Başka bir muhasebe/ön muhasebe programından aldığın Excel (.xlsx), CSV "
                       "(.csv) cari listesini ya da tek bir e-Fatura/e-Arşiv XML dosyasını (.xml) "
                       "seç — kaynağı ne olursa olsun Orvanta kendiliğinden tanır."));
    intro->setWordWrap(true);
    intro->setAlignment(Qt::AlignCenter);
    pick->addWidget(intro);
    auto* choose = variantButton(
        QStringLiteral("chooseImportFile"), QStringLiteral("filled"), pickColumn,
        QStringLiteral("Dosya Seç"),
        MaterialIcons::icon(QStringLiteral("folder_open"), theme.scheme.onPrimary, 18));
    choose->setMinimumHeight(44);
    // The returned task is dropped here: a QCoro task starts at once and runs on without its
    // handle.
    connect(choose, &QPushButton::clicked, this, [this] { pickFile(); });
    pick->addWidget(choose, 0, Qt::AlignHCenter);
    m_errorBox = new QFrame(pickColumn);
    m_errorBox->setObjectName(QStringLiteral("importErrorBox"));
    const QColor tint = withAlpha(theme.scheme.error, 0.10);
    // The id selector must match the object name above; it keeps the border off the labels inside
    // the box. HexArgb is needed for the background because a plain name() drops the alpha.
    m_errorBox->setStyleSheet(
        QStringLiteral("#importErrorBox { background: %1; border: 1px solid %2; "
                       "border-radius: 10px; }")
            .arg(tint.name(QColor::HexArgb), theme.scheme.error.name()));
    auto* errorRow = paddedRow(m_errorBox, QMargins(12, 10, 12, 10));
    errorRow->addWidget(
        iconOnlyLabel(QStringLiteral("error_outline"), theme.scheme.error, 22, m_errorBox), 0,
        Qt::AlignTop);
    m_errorText = wrappedLabel({}, m_errorBox, QStringLiteral("importErrorText"));
    GroundCard::ink(m_errorText, theme.scheme.error);
    errorRow->addWidget(m_errorText, 1);
    pick->addWidget(m_errorBox);
    pick->addStretch(2);
    steps()->addWidget(m_pickPage);

    // Mapping.
    m_mapPage = new QWidget(steps());
    auto* map = paddedColumn(m_mapPage, QMargins(24, 16, 24, 16));
    m_mapHeadline = namedLabel(QStringLiteral("mappingHeadline"), theme.font(16, 700), m_mapPage);
    map->addWidget(m_mapHeadline);
    map->addWidget(wrappedLabel(
        QStringLiteral("Hangi sütun neyi temsil ediyor? Tahmin ettik, gerekirse değiştir."),
        m_mapPage));
    auto* form = new QFormLayout;
    form->setContentsMargins(0, 12, 0, 12);
    form->setVerticalSpacing(10);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QStringList names{QStringLiteral("nameColumn"),    QStringLiteral("amountColumn"),
                            QStringLiteral("typeColumn"),    QStringLiteral("dateColumn"),
                            QStringLiteral("dueDateColumn"), QStringLiteral("noteColumn")};
    for (int i = 0; i < int(std::size(kMeanings)); ++i) {
        auto* picker = new QComboBox(m_mapPage);
        picker->setObjectName(names.at(i));
        picker->setMinimumWidth(240);
        picker->setMaximumWidth(420);
        const auto column = kMeanings[i].column;
        // `activated` reports only the user's choices, so filling the pickers from code never
        // writes to m_guess. Choosing "—" delivers -1 and clears the field; choosing the third
        // column stores 2. m_continue is created after this loop, but the lambda reads it only
        // when it runs.
        connect(picker, &QComboBox::activated, this, [this, picker, column] {
            const int chosen = picker->currentData().toInt();
            m_guess.*column = chosen == kNoColumn ? std::nullopt : std::optional<int>(chosen);
            m_continue->setEnabled(m_guess.nameCol && m_guess.amountCol);
        });
        form->addRow(QString::fromUtf8(kMeanings[i].label), picker);
        m_pickers.append(picker);
    }
    map->addLayout(form);
    m_continue = variantButton(QStringLiteral("mappingContinue"), QStringLiteral("filled"),
                               m_mapPage, QStringLiteral("Devam"));
    m_continue->setMinimumHeight(40);
    connect(m_continue, &QPushButton::clicked, this, [this] { parseRows(); });
    map->addWidget(m_continue, 0, Qt::AlignLeft);
    map->addStretch(1);
    steps()->addWidget(m_mapPage);

    // Review.
    QVBoxLayout* review = addRowsStep(m_reviewPage);
    m_review = new CariReviewModel(this);
    m_reviewList = new RecordListView(m_reviewPage);
    m_reviewList->setObjectName(QStringLiteral("reviewList"));
    m_reviewList->setModel(m_review);
    m_reviewList->setItemDelegate(new CariReviewDelegate(m_reviewList));
    review->addWidget(m_reviewList, 1);

    // The signal covers later changes only, so the first set of persons is passed by hand below.
    connect(&m_state, &AppState::changed, this,
            [this] { m_review->setPersons(m_state.employees()); });
    m_review->setPersons(m_state.employees());
    showStage();
}

QCoro::Task<> DataImportScreen::pickFile()
{
    if (m_busy || m_stage != Stage::pick) {
        co_return;
    }
    // The file dialog runs its own event loop, in which this page can be destroyed; `self` is null
    // then.
    const QPointer<QWidget> self(this);
    const std::optional<QString> path = m_picker(this);
    if (!path || !self) {
        co_return;
    }
    co_await readFile(*path);
}

QCoro::Task<> DataImportScreen::readFile(QString path)
{
    // Repeated from pickFile(), because this method is public and a file may also have been
    // started while the dialog was open.
    if (m_busy || m_stage != Stage::pick) {
        co_return;
    }
    const QPointer<QWidget> self(this);
    // Set before the first wait, so that a second call during the wait stops at the check above.
    m_busy = true;
    m_error.reset();
    m_fileName = QFileInfo(path).fileName();
    showStage();
    // Rows are matched to the persons known: unread, every name would become a new person.
    // What is read reaches a page in a window kept hidden too, or its spinner would stay.
    const std::optional<QString> unread = co_await m_state.readUnreadPersons();
    if (!isStillPlaced(self)) {
        co_return;
    }
    CariImportOperations::FileContent content;
    // A reason for unread persons counts as the failure itself, and the file is then not opened at
    // all.
    std::optional<QString> failure = unread;
    if (!unread) {
        try {
            content = co_await CariImportOperations::readFile(path, m_state.employees());
        } catch (...) {
            failure = QStringLiteral("Dosya okunamadı: ") + friendlyError(std::current_exception());
        }
        if (!isStillPlaced(self)) {
            co_return;
        }
    }
    m_busy = false;
    // The order matters: after a failure `content` is still the empty default and must not be
    // looked at. A failure or a refusal leaves m_stage at pick, so the user sees the reason and
    // can choose another file.
    if (failure) {
        m_error = failure;
    } else if (!content.refusal.isEmpty()) {
        m_error = content.refusal;
    } else if (content.invoice) {
        // An invoice comes with finished rows, so there are no columns to map and the mapping page
        // is skipped.
        m_review->setRows(content.rows);
        m_stage = Stage::review;
    } else {
        startMapping(std::move(content.table));
    }
    showStage();
}

void DataImportScreen::startMapping(SheetTable table)
{
    // Must come first: the guess and the pickers read m_table, and `table` is moved from after
    // this line. The first row is taken as the header.
    m_table = std::move(table);
    m_guess = CariImportService::guessColumns(m_table.first());
    m_stage = Stage::mapColumns;
    fillPickers();
}

void DataImportScreen::fillPickers()
{
    // The header is not counted as a record: a table of 41 rows reads "40 satır".
    m_mapHeadline->setText(m_fileName.value_or(QString()) + QStringLiteral(" · ") +
                           QString::number(m_table.size() - 1) + QStringLiteral(" satır"));
    const QStringList header = SheetCells::texts(m_table.first());
    for (int i = 0; i < m_pickers.size(); ++i) {
        QComboBox* picker = m_pickers.at(i);
        picker->clear();
        picker->addItem(QStringLiteral("—"), kNoColumn);
        for (int column = 0; column < header.size(); ++column) {
            const QString title = header.at(column).trimmed();
            picker->addItem(
                title.isEmpty() ? QStringLiteral("Sütun ") + QString::number(column) : title,
                column);
        }
        const std::optional<int> chosen = m_guess.*kMeanings[i].column;
        // The "—" entry shifts the columns by one, so the index is looked up by item data: a guess
        // of column 3 selects index 4. Without a guess, index 0 selects "—".
        picker->setCurrentIndex(chosen ? picker->findData(*chosen) : 0);
    }
    // Setting an index from code does not fire `activated`, so the button's state has to be worked
    // out here as well.
    m_continue->setEnabled(m_guess.nameCol && m_guess.amountCol);
}

QCoro::Task<> DataImportScreen::parseRows()
{
    // Repeats the condition that enables the button, as the method can be called directly too.
    // Name and amount are required; the other four meanings may stay unmapped.
    if (m_busy || m_stage != Stage::mapColumns || !m_guess.nameCol || !m_guess.amountCol) {
        co_return;
    }
    const QPointer<QWidget> self(this);
    m_busy = true;
    showStage();
    // A failure says why, and the mapping stays for another try.
    std::optional<QList<ParsedCariRow>> rows = co_await awaitValue(
        self, CariImportOperations::parseTable(m_table, m_guess, m_state.employees()),
        QStringLiteral("Satırlar okunamadı: "));
    // Rows dropped while the window was hidden leave the mapping for another try.
    if (!isStillPlaced(self)) {
        co_return;
    }
    m_busy = false;
    // Without a value the stage is still mapColumns, so showStage() returns to the mapping with
    // m_guess and m_table unchanged.
    if (rows) {
        m_review->setRows(std::move(*rows));
        m_stage = Stage::review;
    }
    showStage();
}

QCoro::Task<> DataImportScreen::commit()
{
    if (isSaving() || m_busy || m_stage != Stage::review) {
        co_return;
    }
    const QPointer<QWidget> self(this);
    setSaving(true, m_reviewList);
    CariImportOperations::StoreOutcome outcome;
    try {
        // The persons created by earlier presses go in again, so that a repeated press can use
        // them.
        outcome = co_await CariImportOperations::store(m_review->rows(), m_created);
    } catch (...) {
        // Refused before any row, as on a client.
        outcome.created = m_created;
        outcome.failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    // What this press stored leaves the list; the persons it made are kept for the next press.
    m_created = outcome.created;
    // The positions refer to the list as it was handed to store(), so they must be removed in one
    // go, before anything else changes that list.
    m_review->removeRowsAt(outcome.storedRows);
    // The totals run over all presses: 30 rows stored before a failure and 12 on the next press
    // are reported as 42. The skipped count in the final message is that of the last press alone.
    m_done.stored += outcome.stored;
    m_done.createdPersons += outcome.createdPersons;
    m_done.forExisting += outcome.forExisting;
    // Runs after a failure too, since some rows may have been stored before it.
    co_await m_state.load();
    if (!endSaving(self, m_reviewList)) {
        co_return;
    }
    // Leaves before finishImport(), so the review stays open with the rows that are left.
    if (outcome.failure) {
        SnackBar::show(this, QStringLiteral("İçe aktarma yarıda kaldı: %1 (%2 kayıt "
                                            "tamamlandıktan sonra durdu)")
                                 .arg(friendlyError(outcome.failure))
                                 .arg(m_done.stored));
        co_return;
    }
    finishImport(QStringLiteral("%1 cari hareket kaydedildi (%2 yeni kişi, %3 mevcut kişiye "
                                "eklendi, %4 atlandı)")
                     .arg(m_done.stored)
                     .arg(m_done.createdPersons)
                     .arg(m_done.forExisting)
                     .arg(outcome.skipped));
}

void DataImportScreen::showStage()
{
    // Tested before the stage, because m_stage keeps its old value while a file is read or rows
    // are parsed.
    if (m_busy) {
        steps()->showLoading();
    } else if (m_stage == Stage::pick) {
        m_errorBox->setVisible(m_error.has_value());
        // Without an error this text is a bare ": ", which does not show because the box is
        // hidden.
        m_errorText->setText(m_fileName.value_or(QString()) + QStringLiteral(": ") +
                             m_error.value_or(QString()));
        steps()->setCurrentWidget(m_pickPage);
    } else if (m_stage == Stage::mapColumns) {
        steps()->setCurrentWidget(m_mapPage);
    } else {
        steps()->setCurrentWidget(m_reviewPage);
    }
    commitButton()->setVisible(!m_busy && m_stage == Stage::review);
    commitButton()->placeInCorner();
}
