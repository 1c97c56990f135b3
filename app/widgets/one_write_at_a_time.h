#pragma once

#include <QPointer>
#include <QWidget>

// Held while a write started on a page waits (the office may take a second to answer): the page
// takes no second press meanwhile, so the same request is not sent twice. A click, a tap on a
// card, a right click, Enter (and Space on anything but a text field) and a shortcut aimed inside
// the page or a menu it popped up are dropped; its dialogs, windows of their own, still answer. The
// screens hold it through awaitWrite, writeThenReload, awaitDone, awaitStored and writeFromDialog,
// and through readBeforeAsking while what a dialog offers is read, never themselves. Holds on one
// page nest; the page takes presses again when the last one ends.
class OneWriteAtATime {
public:
    explicit OneWriteAtATime(QWidget* page);
    ~OneWriteAtATime();
    OneWriteAtATime(const OneWriteAtATime&) = delete;
    OneWriteAtATime& operator=(const OneWriteAtATime&) = delete;

    // Whether a write on `widget`'s page waits: on it or on a widget holding it in its window.
    static bool waits(const QWidget* widget);

private:
    QWidget* m_page;
};
