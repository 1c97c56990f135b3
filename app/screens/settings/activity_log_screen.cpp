/*
 * Shows the activity log as a list and offers to empty it. load() reads the entries through
 * ListRead, which also keeps the loading state, and then chooses between the list and the empty
 * message; clear() asks first, lets the app state empty the log and ends in the same load().
 */
#include "screens/settings/activity_log_screen.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListView>
#include <QTimer>
#include <QToolButton>

#include "providers/app_state.h"
#include "screens/settings/activity_log_delegate.h"
#include "screens/settings/activity_log_model.h"
#include "widgets/hint_label.h"
#include "widgets/list_read.h"
#include "widgets/loading_stack.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_title_bar.h"
#include "widgets/write_feedback.h"

ActivityLogScreen::ActivityLogScreen(AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("activityLogScreen"));
    QVBoxLayout* layout = PageTitleBar::column(QStringLiteral("İşlem Geçmişi"), this);
    // The bar is looked up by type among the children, so this must come after
    // PageTitleBar::column() has made it.
    auto* titleBar = findChild<PageTitleBar*>();

    m_clear = headToolButton(QStringLiteral("clearLogButton"), QStringLiteral("cleaning_services"),
                             QStringLiteral("Geçmişi temizle"), titleBar, palette().text().color());
    // Hidden until a load has found at least one entry, since an empty log has nothing to clear.
    m_clear->hide();
    titleBar->addEnd(m_clear);
    connect(m_clear, &QToolButton::clicked, this, [this] { clear(); });

    m_body = new LoadingStack(this);
    layout->addWidget(m_body, 1);
    m_read = new ListRead(m_body, QStringLiteral("error_outline"), QStringLiteral("activityError"),
                          ListRead::Wording::sentence, QStringLiteral("Erişilemedi"),
                          ListRead::Later::snackOverContent);
    m_read->setRetry([this] { load(); });

    m_empty =
        centredMessage(QStringLiteral("Henüz işlem yok."), QStringLiteral("activityEmpty"), m_body);
    m_body->addWidget(m_empty);

    m_model = new ActivityLogModel(this);
    m_list = new QListView(m_body);
    m_list->setObjectName(QStringLiteral("activityList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new ActivityLogDelegate(m_list));
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    // The view may measure one row and use its height for the others, which holds only while the
    // delegate gives each row the same height.
    m_list->setUniformItemSizes(true);
    m_body->addWidget(m_list);

    // The first read waits for the event loop, so it starts on a fully built page.
    QTimer::singleShot(0, this, [this] { load(); });
}

bool ActivityLogScreen::isLoading() const
{
    return m_read->isLoading();
}

QCoro::Task<> ActivityLogScreen::load()
{
    // A failed first read says why in the spinner's place; a later one keeps what was shown.
    const bool shown =
        co_await m_read->run(this, m_state.getActivityLog(),
                             [this](QList<Activity> entries) { m_model->setRows(entries); });
    // On false the clear button and the visible widget stay as the read left them.
    if (!shown) {
        co_return;
    }
    // Counted after run() has put the new entries into the model, so the button and the view
    // follow the fresh rows.
    const bool empty = m_model->rowCount() == 0;
    m_clear->setVisible(!empty);
    // The cast gives both branches a common type, which a QLabel and a QListView pointer do not
    // have by themselves.
    m_read->showState(empty ? static_cast<QWidget*>(m_empty) : m_list);
}

// Not a coroutine itself: it passes on the task of confirmThenReload(). The write and the reload
// are handed over as functions, so neither starts while the arguments are being built.
QCoro::Task<> ActivityLogScreen::clear()
{
    // Red: the log is the firm's audit trail.
    // A failure says why; the log is read again either way.
    return confirmThenReload(
        this,
        {QStringLiteral("İşlem geçmişi temizlensin mi?"),
         QStringLiteral("TÜM işlem geçmişi kalıcı olarak silinecek. Bu, denetim izinizdir — bu "
                        "işlem geri alınamaz."),
         QStringLiteral("Temizle"), true},
        [this] { return m_state.clearActivityLog(); }, [this] { return load(); });
}
