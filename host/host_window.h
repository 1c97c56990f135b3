#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QSize>
#include <QStringList>

#include <future>
#include <optional>

#include "color_scheme.h"

// The program's one top-level window. It stays hidden until the application has drawn its
// content, follows the desktop's light or dark preference, and leaves closing to the
// application: while closing is prevented, a close only reports the request.
class HostWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit HostWindow(QWidget* parent = nullptr);
    ~HostWindow() override;

    // Sets title, origin and size in logical pixels (the platform scales them by the
    // screen's DPI) and creates the native window without showing it.
    bool openWindow(const QString& title, QPoint origin, QSize size);

    // Draws the content once and shows the window; later calls only bring it forward.
    void showFirstFrame();
    bool hasShownFirstFrame() const { return m_firstFrameShown; }

    // Ends the window: hides it, reports windowDestroyed and, when asked to, ends the event
    // loop.
    void destroyWindow();
    bool isDestroyed() const { return m_destroyed; }

    void setQuitWhenClosed(bool quit) { m_quitWhenClosed = quit; }
    void setPreventClose(bool prevent) { m_preventClose = prevent; }
    bool isPreventClose() const { return m_preventClose; }

    // Waits for the desktop's answer when it is still on its way.
    ColorScheme::Scheme colorScheme();

signals:
    // A close asked for while closing is prevented.
    void closeRequested();
    // Local files dragged over the window, in their order; URLs of other kinds are left out.
    void dragEntered(const QStringList& paths);
    void dragExited();
    void dropped(const QStringList& paths);
    void activeChanged(bool active);
    // The desktop switched between light and dark.
    void colorSchemeChanged(ColorScheme::Scheme scheme);
    void windowDestroyed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void applyColorScheme(ColorScheme::Scheme scheme);
    // Takes the desktop's first answer once, if it is still pending.
    void settleColorScheme();
    // Takes the desktop's preference: the frame follows and a change is reported.
    void followDesktop(ColorScheme::Scheme scheme);

    ColorScheme::Scheme m_scheme = ColorScheme::Scheme::Light;
    // The portal's first answer, asked on its own thread: the bus may first have to be started.
    std::future<std::optional<uint>> m_portalAnswer;
    ColorScheme::Scheme m_withoutPortal = ColorScheme::Scheme::Light;
    bool m_quitWhenClosed = false;
    bool m_preventClose = false;
    bool m_firstFrameShown = false;
    bool m_destroyed = false;
};
