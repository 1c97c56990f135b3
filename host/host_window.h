#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QSize>
#include <QStringList>

#include <functional>

#include "color_scheme.h"

// The program's one top-level window. It stays hidden until the application has drawn its
// content, follows the desktop's light or dark preference, and leaves closing to the
// application: while closing is prevented, a close only reports the request.
class HostWindow : public QMainWindow {
public:
    struct Hooks {
        std::function<void()> closeRequested;
        std::function<void(const QStringList& paths)> dragEntered;
        std::function<void()> dragExited;
        std::function<void(const QStringList& paths)> dropped;
        std::function<void(bool active)> activeChanged;
        std::function<void(ColorScheme::Scheme scheme)> colorSchemeChanged;
        std::function<void()> destroyed;
    };

    explicit HostWindow(QWidget* parent = nullptr);
    ~HostWindow() override;

    // Sets title, origin and size in logical pixels (the platform scales them by the
    // screen's DPI) and creates the native window without showing it.
    bool openWindow(const QString& title, QPoint origin, QSize size);

    // Draws the content once and shows the window; later calls only bring it forward.
    void showFirstFrame();
    bool hasShownFirstFrame() const { return m_firstFrameShown; }

    // Ends the window: hides it, tells the hooks and, when asked to, ends the event loop.
    void destroyWindow();
    bool isDestroyed() const { return m_destroyed; }

    void setQuitWhenClosed(bool quit) { m_quitWhenClosed = quit; }
    void setPreventClose(bool prevent) { m_preventClose = prevent; }
    bool isPreventClose() const { return m_preventClose; }

    ColorScheme::Scheme colorScheme() const { return m_scheme; }
    Hooks& hooks() { return m_hooks; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void applyColorScheme(ColorScheme::Scheme scheme);
    // Takes the desktop's preference: the frame follows and the hooks hear of a change.
    void followDesktop(ColorScheme::Scheme scheme);

    Hooks m_hooks;
    ColorScheme::Scheme m_scheme = ColorScheme::Scheme::Light;
    bool m_quitWhenClosed = false;
    bool m_preventClose = false;
    bool m_firstFrameShown = false;
    bool m_destroyed = false;
};
