/*
 * Supplies the frame of a mail account page and the pieces its form is built from. The MailPage
 * constructor puts a LoadingStack under the subtitle bar; a derived page fills the stack's
 * scrolling column, queues its own load() with loadWhenShown() and switches between spinner and
 * column with showPages(). The MailForm functions are stateless: they build cards, buttons and a
 * folding help text, or turn a caught exception into the sentence for the user.
 */
#include "screens/mail/mail_form.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

#include "services/platform_error.h"
#include "theme/app_theme.h"
#include "theme/cut_corner_card.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/busy_spinner.h"
#include "widgets/confirm_question.h"
#include "widgets/loading_stack.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/snack_bar.h"
#include "widgets/write_feedback.h"
#include "widgets/variant_button.h"

MailPage::MailPage(const QString& title, const QString& subtitle, const char* spinnerName,
                   QWidget* parent)
    : ShellPage(title, parent)
{
    body()->addWidget(moduleSubtitleBar(subtitle, this));
    m_pages = new LoadingStack(this);
    m_pages->spinner()->setObjectName(QString::fromLatin1(spinnerName));
    m_column = ScrollPage::column(m_pages, {0, 12, 8, 24}, 12);
    m_pages->addWidget(m_column.scroll);
    body()->addWidget(m_pages, 1);
}

void MailPage::loadWhenShown()
{
    // The zero timer runs load() from the event loop, so a derived constructor can call this and
    // still have its page finished before the read starts. With `this` as context, nothing runs if
    // the page is deleted first. The task is not awaited here, so load() has to report its own
    // failures.
    QTimer::singleShot(0, this, [this] { load(); });
}

void MailPage::showPages()
{
    // Only reads m_loading, so change the flag before calling this, or the page on screen stays
    // the same.
    m_pages->showState(m_loading, m_column.scroll);
}

namespace MailForm {

QVBoxLayout* addCard(QWidget* parent, const char* name, int spacing)
{
    auto* card = new CutCornerCard(parent);
    card->setObjectName(QString::fromLatin1(name));
    QVBoxLayout* column = paddedColumn(card, {20, 16, 20, 16}, spacing);
    return column;
}

QPushButton* mainButton(const QString& text, QWidget* parent, const char* name)
{
    auto* button = variantButton(QString::fromLatin1(name), QStringLiteral("filled"), parent, text);
    button->setMinimumHeight(40);
    return button;
}

void showReadFailure(QWidget* page, const std::exception_ptr& failure)
{
    if (page) {
        SnackBar::show(page, friendlyError(failure));
    }
}

QCoro::Task<> confirmRemoval(QWidget* page, QString detail, std::function<QCoro::Task<>()> remove,
                             std::function<QCoro::Task<>()> reload)
{
    return confirmThenReload(
        page, {QStringLiteral("Bağlantı kaldırılsın mı?"), detail, QStringLiteral("Kaldır")},
        std::move(remove), std::move(reload));
}

QPushButton* addHelpToggle(QBoxLayout* layout, QWidget* parent, const QString& help)
{
    QPushButton* toggle =
        variantButton(QStringLiteral("helpToggle"), QStringLiteral("text"), parent,
                      QStringLiteral("Gmail için nasıl uygulama şifresi alırım?"));
    toggle->setCheckable(true);
    // The lambda below keeps a copy of this colour, so both arrows stay in the tone that was
    // current when the form was built.
    const QColor color = AppTheme::current().scheme.primary;
    toggle->setIcon(MaterialIcons::icon(QStringLiteral("expand_more"), color, 18));
    auto* text = hintLabel(help, parent, QStringLiteral("helpText"));
    text->hide();
    // `text` is the context object, which ends the connection when the label is deleted; the
    // lambda never touches a dead label.
    QObject::connect(toggle, &QPushButton::toggled, text, [toggle, text, color](bool shown) {
        text->setVisible(shown);
        toggle->setIcon(MaterialIcons::icon(
            shown ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), color, 18));
    });
    layout->addWidget(toggle, 0, Qt::AlignLeft);
    layout->addWidget(text);
    return toggle;
}

QLabel* heading(const QString& text, QWidget* parent, const QString& name)
{
    auto* label = wrappedLabel(text, parent, name);
    label->setFont(AppTheme::current().titleMedium());
    return label;
}

QString failureText(const std::exception_ptr& failure)
{
    // Only the secure store answers with a platform failure here; the mail clients and sockets
    // fail with their own kinds.
    try {
        // Rethrowing is the way to find the type inside an exception_ptr. `failure` must not be
        // null, and the PlatformError handler has to stay before the catch-all.
        std::rethrow_exception(failure);
    } catch (const PlatformError&) {
        return QStringLiteral("Kaydedilemedi: ") + friendlyError(failure);
    } catch (...) {
        return notConnected(friendlyError(failure));
    }
}

QString notConnected(const QString& reason)
{
    return QStringLiteral("Bağlanamadı: ") + reason;
}

}  // namespace MailForm
