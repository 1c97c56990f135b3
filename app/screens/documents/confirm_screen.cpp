/*
 * Shows a split plan as a list of segments, lets the user change the person of each, and commits
 * the plan once. The constructor builds the widgets and then starts checkDuplicates, which
 * compares the segments with the stored texts on a worker and hands the marks to the model. The
 * model holds the plan: pickPerson writes to it, showCounts reads its totals, and save commits
 * what it holds when pressed. The page can go while either coroutine waits, so both keep a guarded
 * pointer and test it before touching a member again.
 */
#include "screens/documents/confirm_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>

#include <exception>

#include <QCoroFuture>

#include "engine/duplicate_finder.h"
#include "providers/app_state.h"
#include "screens/documents/segment_card_delegate.h"
#include "screens/documents/segment_list_model.h"
#include "services/worker_task.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/busy_spinner.h"
#include "widgets/hint_label.h"
#include "widgets/page_stack.h"
#include "widgets/record_list_view.h"
#include "widgets/segment_person_picker.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/variant_button.h"

namespace {

// A large number over its caption, one third of the summary bar.
QLabel* addCount(QHBoxLayout* row, const QString& name, const QString& caption, QWidget* parent)
{
    // Made without a parent, as addLayout below takes ownership. The number starts empty and is
    // filled by showCounts.
    auto* column = new QVBoxLayout;
    QLabel* number = centredLabel({}, name, parent);
    QFont big = number->font();
    big.setPixelSize(28);
    big.setBold(true);
    number->setFont(big);
    auto* text = new QLabel(caption, parent);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(number);
    column->addWidget(text);
    row->addLayout(column, 1);
    return number;
}
}  // namespace

ConfirmScreen::ConfirmScreen(const QList<SourceDoc>& sources, const QList<PlanSegment>& plan,
                             const QList<Employee>& persons, AppState* state, QWidget* parent)
    : ShellPage(QStringLiteral("Ayrıştırma Önizleme"), parent),
      m_sources(sources),
      m_state(state),
      m_model(new SegmentListModel(plan, persons, this)),
      m_list(new RecordListView(this)),
      m_save(variantButton(QStringLiteral("confirmSave"), QStringLiteral("filled"), this)),
      m_spinner(new BusySpinner(18, this))
{
    setObjectName(QStringLiteral("confirmScreen"));
    const AppThemeData& theme = AppTheme::current();

    auto* summary = new QHBoxLayout;
    m_parts = addCount(summary, QStringLiteral("summaryParts"), QStringLiteral("Parça"), this);
    m_assigned =
        addCount(summary, QStringLiteral("summaryAssigned"), QStringLiteral("Atandı"), this);
    m_unassigned =
        addCount(summary, QStringLiteral("summaryUnassigned"), QStringLiteral("İsimsiz"), this);
    body()->addLayout(summary);

    QStringList unreadable;
    bool scanned = false;
    for (const SourceDoc& source : std::as_const(m_sources)) {
        // An unreadable source is not tested for being scanned, so a file counts for one banner at
        // most. With one unreadable file and one scanned one, both banners appear.
        if (!source.unreadable.isEmpty()) {
            unreadable.append(source.unreadable);
        } else if (source.looksScanned()) {
            scanned = true;
        }
    }
    if (!unreadable.isEmpty()) {
        addBanner(QStringLiteral("unreadableBanner"), QStringLiteral("warning"),
                  unreadable.join(QLatin1Char('\n')) +
                      QStringLiteral("\nBu dosyalar isimsiz kalır ve kişiye atanınca olduğu gibi, "
                                     "bölünmeden arşive eklenir."));
    }
    if (scanned) {
        addBanner(
            QStringLiteral("scannedBanner"), QStringLiteral("document_scanner"),
            QStringLiteral("Bazı belgeler taranmış görünüyor (dijital metin yok). Bunlar "
                           "şimdilik isimsiz kalır; OCR özelliği eklenince otomatik okunacak."));
    }

    m_list->setObjectName(QStringLiteral("segmentList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new SegmentCardDelegate(m_list));
    // The row of the clicked card is the segment's position in the plan; pickPerson and setPerson
    // rely on the two being the same.
    connect(m_list, &QListView::clicked, this,
            [this](const QModelIndex& index) { pickPerson(index.row()); });
    body()->addWidget(m_list, 1);

    auto* bottom = new QHBoxLayout;
    m_save->setIcon(MaterialIcons::icon(QStringLiteral("check"), theme.scheme.onPrimary, 20));
    m_save->setText(QStringLiteral("Onayla ve Kaydet (%1 parça)").arg(m_model->rowCount()));
    // Without an app state or without segments there is nothing to commit, so the button stays
    // disabled; save tests the state again.
    m_save->setEnabled(m_state != nullptr && m_model->rowCount() > 0);
    m_save->setMinimumHeight(44);
    m_spinner->hide();
    bottom->addWidget(m_spinner);
    bottom->addWidget(m_save, 1);
    body()->addLayout(bottom);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    showCounts();

    // Stands last because a QCoro task runs at once up to its first wait: without a state or
    // segments the whole check ends inside this call.
    checkDuplicates();
}

void ConfirmScreen::addBanner(const QString& name, const QString& icon, const QString& text)
{
    auto* banner = new QWidget(this);
    banner->setObjectName(name);
    auto* row = new QHBoxLayout(banner);
    row->addWidget(iconOnlyLabel(icon, Shade::orange500, 24, banner), 0, Qt::AlignTop);
    QLabel* label = wrappedLabel(text, banner);
    label->setObjectName(name + QStringLiteral("Text"));
    row->addWidget(label, 1);
    body()->addWidget(banner);
}

void ConfirmScreen::showCounts()
{
    // Only the assigned segments are counted; the rest is the difference, so 7 rows with 5
    // assigned show 2 under "İsimsiz". Call this after each change of a person, as nothing here
    // follows the model by itself.
    const int assigned = m_model->assignedCount();
    m_parts->setText(QString::number(m_model->rowCount()));
    m_assigned->setText(QString::number(assigned));
    m_unassigned->setText(QString::number(m_model->rowCount() - assigned));
}

void ConfirmScreen::pickPerson(int position)
{
    auto* picker = new SegmentPersonPicker(m_model->persons(), this);
    // open() returns at once and the choice arrives later through accepted. The dialog deletes
    // itself on closing. `position` is kept until then, so rows must not move or vanish while the
    // picker is open.
    picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(picker, &QDialog::accepted, this, [this, picker, position] {
        m_model->setPerson(position, picker->chosen());
        showCounts();
    });
    picker->open();
}

QCoro::Task<> ConfirmScreen::checkDuplicates()
{
    const QPointer<QWidget> self(this);
    if (!m_state || m_model->rowCount() == 0) {
        // Nothing to compare still counts as a finished check, so whoever waits for
        // duplicatesChecked is not left waiting.
        m_checked = true;
        co_return;
    }
    QSet<int> marks;
    std::exception_ptr failure;
    try {
        // The archive is read once; its hashes come from the same texts.
        const QStringList texts = co_await m_state->existingTexts();
        if (!self) {
            co_return;
        }
        // Every segment is weighed against every stored text: seconds on a big archive.
        auto weighing = startOnWorker([plan = m_model->plan(), texts] {
            // Works on the captured copies of the plan and the texts, so a person picked meanwhile
            // does not change what the worker reads.
            return DuplicateFinder::marks(plan, AppState::contentHashes(texts), texts);
        });
        marks = (co_await weighing).take();
    } catch (...) {
        // Unreadable stored documents leave every segment unmarked; the screen works on.
        marks.clear();
        // Kept for later, since the page may be gone by now and has to be tested before anything
        // is shown on it.
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    // The marks are positions in the plan as it was copied for the worker, so they fit only while
    // the model keeps its order.
    m_model->setDuplicates(marks);
    m_checked = true;
    // No mark is then no word that nothing is archived already: the user is told.
    if (failure) {
        SnackBar::show(this, kUncheckedLead + friendlyError(failure));
    }
}

QString ConfirmScreen::partlyStoredText(int stored, int total, const QString& reason)
{
    // The reason is filled in last, so a "%1" inside it stays plain text. With 3 stored out of 10,
    // the sentence names 3 and 7.
    return QStringLiteral("%1 belge arşivlendi, kalan %2 belge kaydedilemedi: %3")
        .arg(TurkishFormat::formatCount(stored), TurkishFormat::formatCount(total - stored))
        .arg(reason);
}

QCoro::Task<> ConfirmScreen::save()
{
    if (m_saving || !m_state) {
        co_return;
    }
    // Set before the first wait and not cleared on any path, so a page starts at most one commit,
    // even when it stays open after a failure.
    m_saving = true;
    m_save->setEnabled(false);
    m_save->setIcon({});
    m_save->setText(QStringLiteral("Kaydediliyor..."));
    m_spinner->show();
    const QPointer<QWidget> self(this);
    // Found before the wait, while the page is known to be there; guarded because the stack can go
    // as well.
    const QPointer<PageStack> stack(PageStack::of(this));
    int stored = 0;
    try {
        stored = co_await m_state->commitPlan(m_model->plan());
    } catch (...) {
        // Segments stored before the failure stay stored, so the plan cannot be saved again as
        // it is: the page closes with how many were stored and why the rest were not, rather
        // than spinning on, and what was stored shows in the archive.
        QString reason;
        // Throws the same exception again to sort it by type: PlanPartlyStored brings a count and
        // a cause, anything else only its own sentence.
        try {
            throw;
        } catch (const PlanPartlyStored& partly) {
            reason =
                partlyStoredText(partly.stored, m_model->rowCount(), friendlyError(partly.cause));
        } catch (...) {
            reason = friendlyError(std::current_exception());
        }
        if (!isStillShown(self)) {
            co_return;
        }
        // The message goes over the stack when the page closes, as a snack bar on the page would
        // go with it. If the page cannot be closed it stays with the button disabled, so the same
        // plan is not sent twice.
        if (stack && stack->closePage(this)) {
            SnackBar::show(stack, reason);
        } else {
            m_spinner->hide();
            m_save->setText(QStringLiteral("Kaydedilemedi"));
            SnackBar::show(this, reason);
        }
        co_return;
    }
    if (!isStillShown(self)) {
        co_return;
    }
    if (stack && stack->closePage(this)) {
        SnackBar::show(
            stack, QStringLiteral("%1 belge arşivlendi.").arg(TurkishFormat::formatCount(stored)));
    }
}
