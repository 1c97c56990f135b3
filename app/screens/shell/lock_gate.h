#pragma once

#include <functional>

#include "screens/shell/onboarding_screen.h"
#include "widgets/loading_stack.h"

// The first page of the program: a spinner while the lock state is read, then the PIN lock
// screen when the lock is on, the onboarding until it has been finished once, else the home
// shell. While it lives, it is the one that the tray asks to lock the program again.
class LockGate : public LoadingStack {
    Q_OBJECT
public:
    enum class View { checking, locked, onboarding, home };

    static inline const QString kOnboardingSeenKey = QStringLiteral("onboarding_seen");

    // `makeHome` builds a fresh home shell each time the gate shows it. The gate shows its
    // spinner until `start` reads the lock state.
    LockGate(std::function<QWidget*()> makeHome, OnboardingScreen::ChecklistSeeder seeder,
             QWidget* parent = nullptr);
    ~LockGate() override;

    View view() const { return m_view; }
    bool isLocked() const { return m_locked; }
    // Reads the lock state and shows what follows from it; only the first call does anything.
    void start();
    // Shows the lock screen in place of what the gate shows, when the lock is on.
    void relockIfEnabled();

signals:
    void lockedChanged(bool locked);

private:
    void checkLock();
    void finishOnboarding();
    void unlock();
    void setLocked(bool locked);
    void showCurrent();
    QWidget* build(View view);

    std::function<QWidget*()> m_makeHome;
    OnboardingScreen::ChecklistSeeder m_seeder;
    QWidget* m_page = nullptr;
    View m_view = View::checking;
    bool m_ready = false;
    bool m_locked = false;
    bool m_onboardingSeen = true;
};
