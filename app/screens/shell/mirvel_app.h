#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

#include "providers/app_state.h"
#include "screens/shell/onboarding_screen.h"

class GlobalKeys;
class LockGate;
class PageStack;

// The root view: holds the app-wide state for the whole run, themes the program by its theme
// mode, speaks Turkish, carries the root page stack with the lock gate as its first page and
// the program-wide keys. While the program is locked nothing of it shows through: the pages
// above the gate and the open dialogs are hidden, not closed, and come back after the unlock.
class MirvelApp : public QWidget {
    Q_OBJECT
public:
    // When the first screen may start its work: at once (the next turn of the event loop), or
    // only when `start` is called, which the program does once its first frame is on screen.
    enum class Start { atOnce, onRequest };

    explicit MirvelApp(OnboardingScreen::ChecklistSeeder seeder = {}, QWidget* parent = nullptr,
                       Start start = Start::atOnce);
    ~MirvelApp() override;

    // The smallest window the program is usable in, whatever page is shown: a page taller
    // than the window scrolls inside it, so navigating never makes the window grow.
    static constexpr QSize kMinimumWindow{360, 480};
    QSize minimumSizeHint() const override { return kMinimumWindow; }

    // Starts the state's load, the purge of old trash and the lock check; only the first call
    // does anything.
    void start();

    AppState& state() { return *m_state; }
    PageStack* rootStack() const { return m_root; }
    LockGate* gate() const { return m_gate; }
    GlobalKeys* keys() const { return m_keys; }

    // The desktop's own choice, read through the host; light when it cannot tell.
    static bool desktopPrefersDark();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static void useTurkish();
    void applyTheme();
    void onLockedChanged(bool locked);
    QWidget* makeHome();

    AppState* m_state;
    PageStack* m_root;
    LockGate* m_gate;
    GlobalKeys* m_keys;
    QPointer<QWidget> m_watchedWindow;
    std::optional<AppState::ThemeMode> m_appliedMode;
    QList<QPointer<QWidget>> m_coveredWindows;
    bool m_started = false;
};
