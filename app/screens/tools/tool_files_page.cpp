/*
 * Runs the common course of the PDF-making pages: pick files, order them, make the PDF, offer it.
 * A derived constructor calls placeFiles and then refresh, which alone turns the file count and
 * m_busy into what is shown and enabled. Model changes and both ends of a run lead back to
 * refresh.
 */
#include "screens/tools/tool_files_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>

#include "screens/tools/tool_files_model.h"
#include "screens/tools/tool_results.h"
#include "widgets/busy_spinner.h"
#include "widgets/hint_label.h"
#include "widgets/reorderable_list_view.h"
#include "widgets/variant_button.h"

ToolFilesPage::ToolFilesPage(const QString& title, AppState* state, QWidget* parent)
    : ShellPage(title, parent), m_state(state), m_model(new ToolFilesModel(this))
{
    connect(m_model, &ToolFilesModel::filesChanged, this, [this] { refresh(); });
}

void ToolFilesPage::placeFiles(const Spec& spec)
{
    m_area = new QWidget(this);
    m_stack = new QStackedLayout(m_area);
    m_empty = centredLabel(spec.emptyText, QString::fromLatin1(spec.emptyName), m_area);
    m_empty->setWordWrap(true);
    if (spec.emptyInset > 0) {
        m_empty->setContentsMargins(spec.emptyInset, 0, spec.emptyInset, 0);
    }
    m_stack->addWidget(m_empty);
    m_list = new ReorderableListView(m_area);
    m_list->setObjectName(QString::fromLatin1(spec.listName));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new ToolFileCardDelegate(spec.look, m_list));
    const QMargins& card = spec.cardMargins;
    m_list->setCardMargins(card.left(), card.top(), card.right(), card.bottom());
    m_stack->addWidget(m_list);
    body()->addWidget(m_area, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(12, 8, 12, 12);
    m_spinner = new BusySpinner(18, this);
    m_spinner->hide();
    bottom->addWidget(m_spinner);
    m_make = variantButton(QString::fromLatin1(spec.makeName), QStringLiteral("filled"), this);
    m_make->setMinimumHeight(44);
    bottom->addWidget(m_make, 1);
    body()->addLayout(bottom);
    // The button has no text yet; the first refresh fills it in from these two values.
    m_fewest = spec.fewest;
    m_makeText = spec.makeText;
}

void ToolFilesPage::appendPicked(const FilesSeam& seam)
{
    if (!isBusy()) {
        // A picker that returns no value becomes an empty list, which append ignores without a
        // signal.
        m_model->append(seam.pick(this).value_or(QList<PickedFile>()));
    }
}

void ToolFilesPage::refresh()
{
    const int count = m_model->rowCount();
    m_stack->setCurrentWidget(count == 0 ? static_cast<QWidget*>(m_empty) : m_list);
    // A disabled list takes no drags or close clicks, so the files keep their order during a run.
    m_list->setEnabled(!m_busy);
    if (!m_busy) {
        m_make->setText(m_makeText(count));
    }
    m_make->setEnabled(!m_busy && count >= m_fewest);
    for (QWidget* control : std::as_const(m_resting)) {
        control->setEnabled(!m_busy);
    }
}

QCoro::Task<> ToolFilesPage::makeAndOffer(QString doing, Work work, QString done, QString prefix)
{
    // Checked here as well as on the button, since merge and makePdf can be called directly.
    if (m_busy || m_model->rowCount() < m_fewest) {
        co_return;
    }
    const std::function<void(bool)> busy = [this, doing](bool on) {
        // Set before refresh, which reads it: while true the `doing` text is left alone, and once
        // false the counted text returns.
        m_busy = on;
        if (on) {
            m_make->setText(doing);
        }
        m_spinner->setVisible(on);
        refresh();
    };
    const std::optional<FileToolOperations::MadePdf> made =
        co_await ToolResults::runBusy(this, busy, std::move(work));
    if (made) {
        ToolResults::offerPdf(this, m_state, done, prefix, *made);
    }
}
