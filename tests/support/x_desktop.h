#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QString>

// A private X server for a test, and what a desktop does to a program's window on it: find
// it by its title, and ask it to close as the window's close button does.
class XDesktop {
public:
    XDesktop();
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    // False when this machine has no X server program to start.
    bool start();
    // ":<n>", for the program's DISPLAY.
    QString display() const { return m_display; }

    // Whether a notification-area host (a tray) has taken the desktop's tray selection.
    bool hasTray();
    // Whether a top-level window with the title is mapped and viewable.
    bool isShown(const QString& title);
    // Where the viewable windows with the title are, on the screen, also those embedded in
    // another program's window (a tray icon).
    QList<QRect> shownWindows(const QString& title);
    // Sends the window manager's close request to the window with the title.
    bool requestClose(const QString& title);
    // Takes the screen's compositing-manager selection, as a compositor does when it starts.
    bool startCompositor();

private:
    unsigned long findWindow(const QString& title);
    void collect(unsigned long window, const QString& title, QList<QRect>& found);

    QString m_display;
    QProcess m_server;
    void* m_connection = nullptr;
};
