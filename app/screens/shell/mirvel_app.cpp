#include "screens/shell/mirvel_app.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWindow>

#include "screens/shell/global_keys.h"
#include "screens/shell/home_shell.h"
#include "screens/shell/lock_gate.h"
#include "theme/app_theme.h"
#include "theme/desktop_theme.h"
#include "utils/turkish_format.h"
#include "widgets/edge_layout.h"
#include "widgets/page_stack.h"

MirvelApp::MirvelApp(OnboardingScreen::ChecklistSeeder seeder, QWidget* parent, Start start)
    : QWidget(parent), m_state(new AppState(this))
{
    setObjectName(QStringLiteral("mirvelApp"));
    setWindowTitle(QStringLiteral("Orvanta"));
    useTurkish();
    applyTheme();
    if (start == Start::atOnce) {
        QTimer::singleShot(0, this, &MirvelApp::start);
    }

    QVBoxLayout* layout = edgeColumn(this);
    m_root = new PageStack(this);
    m_root->setObjectName(QStringLiteral("rootStack"));
    layout->addWidget(m_root);
    m_gate = new LockGate([this] { return makeHome(); }, std::move(seeder));
    m_root->push(m_gate);
    m_keys = new GlobalKeys(this, m_root, [this] { return m_gate->isLocked(); });

    connect(m_state, &AppState::changed, this, &MirvelApp::applyTheme);
    connect(m_gate, &LockGate::lockedChanged, this, &MirvelApp::onLockedChanged);
}

MirvelApp::~MirvelApp() = default;

void MirvelApp::start()
{
    if (m_started) {
        return;
    }
    m_started = true;
    // The state reports its own loading; the gate shows its spinner until the lock is read.
    m_state->load();
    m_gate->start();
    // The trash past its time goes in a turn of its own, once the window has shown its page.
    QTimer::singleShot(0, m_state, [state = m_state] { state->purgeOldTrashAtStart(); });
}

bool MirvelApp::desktopPrefersDark()
{
    return DesktopTheme::prefersDark();
}

void MirvelApp::useTurkish()
{
    QLocale::setDefault(TurkishFormat::locale());
    // The toolkit's own texts (dialog buttons, editing menus) in Turkish, once per run.
    static QTranslator* toolkitTexts = nullptr;
    if (!toolkitTexts && qApp) {
        toolkitTexts = new QTranslator(qApp);
        if (toolkitTexts->load(TurkishFormat::locale(), QStringLiteral("qtbase"),
                               QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(toolkitTexts);
        }
    }
}

void MirvelApp::applyTheme()
{
    const AppState::ThemeMode mode = m_state->themeMode();
    if (m_appliedMode == mode) {
        return;
    }
    m_appliedMode = mode;
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application) {
        return;
    }
    const bool dark = mode == AppState::ThemeMode::dark ||
                      (mode == AppState::ThemeMode::system && desktopPrefersDark());
    AppTheme::apply(*application, dark ? AppTheme::dark() : AppTheme::light());
}

QWidget* MirvelApp::makeHome()
{
    auto* shell = new HomeShell(ShellContext{[this] { return m_state->employees(); }, m_state});
    connect(m_state, &AppState::changed, shell, &HomeShell::refresh);
    return shell;
}

void MirvelApp::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Minimising the window locks the program as hiding it to the tray does.
    if (window() != m_watchedWindow) {
        if (m_watchedWindow) {
            m_watchedWindow->removeEventFilter(this);
        }
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
}

bool MirvelApp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::WindowStateChange &&
        m_watchedWindow->isMinimized()) {
        m_gate->relockIfEnabled();
    }
    return QWidget::eventFilter(watched, event);
}

void MirvelApp::onLockedChanged(bool locked)
{
    if (locked) {
        // The gate is the first page: showing it covers every page above without closing it.
        m_root->setCurrentIndex(0);
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // Dialogs and other windows of the program; menus and tips close by themselves.
            const Qt::WindowType type = top->windowType();
            const bool ownWindow = type == Qt::Dialog || type == Qt::Window || type == Qt::Sheet;
            if (ownWindow && top != window() && top->isVisible() && top->windowHandle()) {
                // Through the window, so that a dialog's own loop keeps running behind the lock.
                top->windowHandle()->hide();
                m_coveredWindows.append(top);
            }
        }
        return;
    }
    m_root->setCurrentIndex(m_root->count() - 1);
    const QList<QPointer<QWidget>> covered = std::exchange(m_coveredWindows, {});
    for (const QPointer<QWidget>& top : covered) {
        if (top && top->windowHandle()) {
            top->windowHandle()->show();
        }
    }
}
