/*
 * Counts the holds on each page in one table and, while that table has an entry, runs a filter on
 * the application that swallows presses aimed inside a held page. The first page to enter installs
 * the filter; the last one to leave, because its holds ended or it was destroyed, removes it. The
 * filter decides with the same walk up the parents that waits() offers callers. Table and filter
 * are statics without a lock, so holds belong on the GUI thread.
 */
#include "widgets/one_write_at_a_time.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

struct Waiting {
    int holds = 0;
    QMetaObject::Connection gone;
};

// The pages a write waits on, by address: a page deleted meanwhile leaves at once.
QHash<const QWidget*, Waiting>& waiting()
{
    static QHash<const QWidget*, Waiting> pages;
    return pages;
}

bool multiLine(const QObject* target)
{
    return qobject_cast<const QTextEdit*>(target) || qobject_cast<const QPlainTextEdit*>(target);
}

bool typedInto(const QObject* target)
{
    return multiLine(target) || qobject_cast<const QLineEdit*>(target) ||
           qobject_cast<const QAbstractSpinBox*>(target);
}

// The widget a shortcut's action or a QShortcut belongs to.
const QWidget* widgetOf(const QObject* object)
{
    // The loop ends on a widget or on null, which makes the cast below valid; waits() answers
    // false for null.
    while (object && !object->isWidgetType()) {
        object = object->parent();
    }
    return static_cast<const QWidget*>(object);
}

// Drops the presses aimed inside a page a write waits on, while one does.
class PressDrop : public QObject {
public:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
            if (target->isWidgetType() && OneWriteAtATime::waits(static_cast<QWidget*>(target))) {
                // Remembered so that the release belonging to this press is dropped too and the
                // target never sees half a click.
                m_dropped = target;
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease:
            // Only the release of a dropped press: a press taken before the write began ends.
            if (m_dropped && m_dropped == target) {
                m_dropped = nullptr;
                return true;
            }
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return target->isWidgetType() && pressesByKey(target, static_cast<QKeyEvent*>(event)) &&
                   OneWriteAtATime::waits(static_cast<QWidget*>(target));
        case QEvent::Shortcut:
            return OneWriteAtATime::waits(widgetOf(target));
        default:
            return false;
        }
    }

private:
    static bool pressesByKey(const QObject* target, const QKeyEvent* key)
    {
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter only starts a new line in a multi-line editor; in a one-line field it can
            // submit, so there it counts as a press.
            return !multiLine(target);
        case Qt::Key_Space:
        case Qt::Key_Select:
            return !typedInto(target);
        default:
            return false;
        }
    }

    // Turns null when the target is deleted, so a new object at the same address is not taken for
    // it.
    QPointer<QObject> m_dropped;
};

PressDrop& pressDrop()
{
    static PressDrop filter;
    return filter;
}

void stopWaiting(const QWidget* page)
{
    waiting().remove(page);
    // qApp is null once the application object is gone, while these statics live on.
    if (waiting().isEmpty() && qApp) {
        qApp->removeEventFilter(&pressDrop());
    }
}

}  // namespace

OneWriteAtATime::OneWriteAtATime(QWidget* page) : m_page(page)
{
    if (!m_page) {
        return;
    }
    Waiting& entry = waiting()[m_page];
    // Only the step from 0 to 1 connects. With two nested holds the count goes 1, 2, 1, 0, and the
    // page stays in the table until that 0.
    if (entry.holds++ == 0) {
        const QWidget* key = m_page;
        // The page is being torn down when this runs, so its address serves only as a key.
        entry.gone = QObject::connect(m_page, &QObject::destroyed, &pressDrop(),
                                      [key] { stopWaiting(key); });
        if (waiting().size() == 1 && qApp) {
            qApp->installEventFilter(&pressDrop());
        }
    }
}

OneWriteAtATime::~OneWriteAtATime()
{
    // A page destroyed during the hold has lost its entry and a null page never had one; m_page is
    // looked up here, not dereferenced.
    const auto entry = waiting().find(m_page);
    if (entry == waiting().end() || --entry->holds > 0) {
        return;
    }
    // Must come before stopWaiting, which removes the entry that holds the connection.
    QObject::disconnect(entry->gone);
    stopWaiting(m_page);
}

bool OneWriteAtATime::waits(const QWidget* widget)
{
    if (waiting().isEmpty()) {
        return false;
    }
    // The table is asked before the window test, so a held page that is itself a window counts as
    // well.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (waiting().contains(w)) {
            return true;
        }
        // A menu popped up from the page is the page's; a dialog is a window of its own.
        if (w->isWindow() && w->windowType() != Qt::Popup) {
            return false;
        }
    }
    return false;
}
