/*
 * Stands between an editor page and the ways of leaving it. The back arrow and the close button of
 * a watched window both lead to requestBack(), which goes straight to closePage() when clean and
 * otherwise waits for the dialog's answer. closePage() announces the leaving, then tries the page
 * stack and falls back to closing the window. The dirty flag is set from outside through
 * setDirty().
 */
#include "widgets/unsaved_changes_guard.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/confirm_dialog.h"
#include "widgets/page_stack.h"
#include "widgets/still_shown.h"

UnsavedChangesGuard::UnsavedChangesGuard(QWidget* child, QWidget* parent)
    : QWidget(parent), m_child(child)
{
    setObjectName(QStringLiteral("unsavedChangesGuard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) {
        layout->addWidget(child);
    }
}

UnsavedChangesGuard* UnsavedChangesGuard::fillPage(QWidget* page)
{
    // Made without a parent; adding it to the guard's layout makes it the guard's child, so it is
    // destroyed with the guard.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* guard = new UnsavedChangesGuard(content, page);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(guard);
    return guard;
}

QVBoxLayout* UnsavedChangesGuard::column() const
{
    // Null without a child, and also when the child's layout is of another kind.
    return m_child ? qobject_cast<QVBoxLayout*>(m_child->layout()) : nullptr;
}

void UnsavedChangesGuard::requestBack()
{
    if (!m_dirty) {
        closePage();
        return;
    }
    // A repeated back action brings the open question forward instead of stacking a second one.
    // The dialog deletes itself on closing, which clears this QPointer, so a later request builds
    // a new one.
    if (m_dialog) {
        m_dialog->raise();
        return;
    }
    auto* dialog = new ConfirmDialog(
        QStringLiteral("Kaydedilmemiş değişiklikler var"),
        QStringLiteral(
            "Bu ekrandan çıkarsan yaptığın değişiklikler kaybolur. Yine de çıkılsın mı?"),
        QStringLiteral("Kalmaya devam et"), QStringLiteral("Değişiklikleri kaybet"), true, this);
    dialog->setObjectName(QStringLiteral("unsavedChangesDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog = dialog;
    const QPointer<QWidget> self(this);
    connect(dialog, &QDialog::finished, this, [this, self](int answer) {
        if (answer == QDialog::Accepted && isStillShown(self)) {
            closePage();
        }
    });
    // open() returns at once, so the answer arrives through finished. With the guard as the
    // connection's context, no answer is handled after the guard is destroyed.
    dialog->open();
}

QWidget* UnsavedChangesGuard::addScrollingForm(const QString& title, QWidget* barAction)
{
    // Needs a child with a vertical layout, as fillPage() makes, because the column is used
    // without a check.
    QVBoxLayout* layout = column();
    QHBoxLayout* bar = createTitleBar(title, m_child);
    if (barAction) {
        bar->addWidget(barAction);
    }
    layout->addLayout(bar);
    auto* scroll = new QScrollArea(m_child);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll, 1);
    auto* page = new QWidget;
    auto* fields = new QVBoxLayout(page);
    fields->setContentsMargins(20, 8, 20, 24);
    fields->setSpacing(8);
    scroll->setWidget(page);
    return page;
}

QHBoxLayout* UnsavedChangesGuard::createTitleBar(const QString& title, QWidget* content)
{
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 16, 8);
    auto* back = new QToolButton(content);
    back->setObjectName(QStringLiteral("backButton"));
    back->setIcon(MaterialIcons::icon(QStringLiteral("arrow_back"), palette().text().color()));
    back->setAutoRaise(true);
    connect(back, &QToolButton::clicked, this, &UnsavedChangesGuard::requestBack);
    auto* label = new QLabel(title, content);
    label->setObjectName(QStringLiteral("screenTitle"));
    label->setFont(AppTheme::current().appBarTitle());
    bar->addWidget(back);
    // The stretch gives the title all spare width, which pushes an action appended later to the
    // far end.
    bar->addWidget(label, 1);
    return bar;
}

void UnsavedChangesGuard::closePage()
{
    // Raised before anything closes, so that eventFilter() lets the resulting close event through
    // even while the page is dirty.
    m_closingByProgram = true;
    emit left();
    if (PageStack* stack = PageStack::of(this); stack && stack->closePage(this)) {
        return;
    }
    if (QWidget* top = window(); top != this || isWindow()) {
        top->close();
    }
    m_closingByProgram = false;
}

void UnsavedChangesGuard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A guarded page that is a window of its own also guards the window's close button.
    QWidget* top = window();
    // A page inside a stack shares its window with the stack, so that window is not watched.
    // Showing the page again in the same window changes nothing; after a move to another window
    // the old filter is removed first.
    if (top != m_watchedWindow && !PageStack::of(this)) {
        if (m_watchedWindow) {
            m_watchedWindow->removeEventFilter(this);
        }
        m_watchedWindow = top;
        top->installEventFilter(this);
    }
}

bool UnsavedChangesGuard::eventFilter(QObject* watched, QEvent* event)
{
    // Only a close coming from the window system is spontaneous; a close() call in the program is
    // not and passes. For a dirty page, ignore() keeps the window open and returning true keeps
    // the event from reaching it.
    if (watched == m_watchedWindow && event->type() == QEvent::Close && !m_closingByProgram &&
        event->spontaneous() && m_dirty) {
        event->ignore();
        requestBack();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

ConfirmDialog* UnsavedChangesGuard::openDialog() const
{
    return m_dialog;
}
