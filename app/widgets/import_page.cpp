/*
 * Lays out an import page and frames its save. A click on the button starts commit(); around its
 * write, setSaving() locks the button and the rows, endSaving() frees them again, and
 * finishImport() comes last, once the records are stored.
 */
#include "widgets/import_page.h"

#include <QVBoxLayout>

#include "widgets/floating_action_button.h"
#include "widgets/loading_stack.h"
#include "widgets/page_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"

namespace {

constexpr int kCommitMargin = 16;

}  // namespace

ImportPage::ImportPage(const QString& objectName, const QString& title, const QString& commitName,
                       QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    QVBoxLayout* layout = PageTitleBar::column(title, this);
    m_steps = new LoadingStack(this);
    layout->addWidget(m_steps, 1);
    m_commitButton =
        new FloatingActionButton(QStringLiteral("check"), QStringLiteral("İçe Aktar"), this);
    m_commitButton->setObjectName(commitName);
    m_commitButton->followCorner(kCommitMargin, kCommitMargin);
    // The task commit() returns is dropped, so nothing here waits for its end.
    connect(m_commitButton, &QPushButton::clicked, this, [this] { commit(); });
}

bool ImportPage::isSaving() const
{
    return m_commitButton->isSaving();
}

QVBoxLayout* ImportPage::addRowsStep(QWidget*& step)
{
    step = new QWidget(m_steps);
    auto* column = new QVBoxLayout(step);
    // The bottom margin is the button's height with 16 px below and 16 px above it.
    column->setContentsMargins(16, 8, 16, FloatingActionButton::kHeight + 2 * kCommitMargin);
    m_steps->addWidget(step);
    return column;
}

void ImportPage::setSaving(bool saving, QWidget* rows)
{
    m_commitButton->showSaving(saving);
    rows->setEnabled(!saving);
}

bool ImportPage::endSaving(const QPointer<QWidget>& self, QWidget* rows)
{
    // Tested before the button or `rows` is touched; a caller that gets false must leave both
    // alone.
    if (!isStillPlaced(self)) {
        return false;
    }
    setSaving(false, rows);
    return true;
}

void ImportPage::finishImport(const QString& summary)
{
    SnackBar::show(this, summary);
    emit finished(true);
    PageStack::closeOwn(this);
}
