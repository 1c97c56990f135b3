/*
 * Decides which single page the program shows and swaps it when the lock or onboarding state
 * changes. Each event updates the flags first and then calls showCurrent, which derives the view
 * from them and replaces the page only if the view differs.
 */
#include "screens/shell/lock_gate.h"

#include "screens/shell/lock_screen.h"
#include "services/app_lock_service.h"
#include "services/relock_hook.h"
#include "utils/preference_store.h"
#include "widgets/busy_spinner.h"
#include "widgets/page_stack.h"

LockGate::LockGate(std::function<QWidget*()> makeHome, OnboardingScreen::ChecklistSeeder seeder,
                   QWidget* parent)
    : LoadingStack(parent), m_makeHome(std::move(makeHome)), m_seeder(std::move(seeder))
{
    setObjectName(QStringLiteral("lockGate"));
    spinner()->parentWidget()->setObjectName(QStringLiteral("lockGateSpinner"));
    RelockHook::set(this, [this] { relockIfEnabled(); });
}

LockGate::~LockGate()
{
    RelockHook::clear(this);
}

void LockGate::start()
{
    if (!m_ready) {
        checkLock();
    }
}

void LockGate::checkLock()
{
    const bool locked = AppLockService::isEnabled();
    // A missing value counts as not seen, so a first start leads to the onboarding.
    m_onboardingSeen = PreferenceStore::instance().getBool(kOnboardingSeenKey).value_or(false);
    m_ready = true;
    setLocked(locked);
    showCurrent();
}

void LockGate::relockIfEnabled()
{
    if (!AppLockService::isEnabled() || m_locked) {
        return;
    }
    // Before start has run, only the flag changes and the spinner stays; checkLock reads the state
    // again later.
    setLocked(true);
    if (m_ready) {
        showCurrent();
    }
}

void LockGate::unlock()
{
    setLocked(false);
    showCurrent();
}

void LockGate::setLocked(bool locked)
{
    // Signals real changes only, so setting the same state twice tells listeners nothing.
    if (m_locked != locked) {
        m_locked = locked;
        emit lockedChanged(locked);
    }
}

void LockGate::finishOnboarding()
{
    PreferenceStore::instance().setBool(kOnboardingSeenKey, true);
    m_onboardingSeen = true;
    showCurrent();
}

void LockGate::showCurrent()
{
    View wanted = View::home;
    // The order sets the priority: an unfinished onboarding waits behind the lock and appears
    // after the unlock.
    if (!m_ready) {
        wanted = View::checking;
    } else if (m_locked) {
        wanted = View::locked;
    } else if (!m_onboardingSeen) {
        wanted = View::onboarding;
    }
    if (wanted == m_view) {
        return;
    }
    m_view = wanted;
    QWidget* old = m_page;
    m_page = wanted == View::checking ? nullptr : build(wanted);
    if (m_page) {
        addWidget(m_page);
    }
    // The new page is brought to the front before the old one is removed, so the stack does not
    // pick a page by itself in between.
    showState(!m_page, m_page);
    if (old) {
        // What the lock screen covered starts afresh after the unlock.
        removeWidget(old);
        // Deleted later, because unlock and finishOnboarding run from a signal of the very screen
        // being replaced.
        old->deleteLater();
    }
}

QWidget* LockGate::build(View view)
{
    switch (view) {
    case View::locked: {
        // The recovery screen opens on the lock screen's own stack, never above the program.
        auto* stack = new PageStack;
        stack->setObjectName(QStringLiteral("lockStack"));
        auto* screen = new LockScreen;
        connect(screen, &LockScreen::unlocked, this, &LockGate::unlock);
        stack->push(screen);
        return stack;
    }
    case View::onboarding: {
        auto* screen = new OnboardingScreen(m_seeder);
        connect(screen, &OnboardingScreen::finished, this, &LockGate::finishOnboarding);
        return screen;
    }
    case View::home:
        return m_makeHome();
    case View::checking:
        break;
    }
    return nullptr;
}
