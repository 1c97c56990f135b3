/*
 * Runs a page that shows one of four things in a single stack: a spinner, a read error, the
 * template cards or the editor. The flags m_loading, m_loadFailed and m_editing decide which;
 * showList() and startEdit() are the two places that switch between them. Storing and removing go
 * through ReportTemplateService, guarded by m_busy, and are followed by load() when they succeed.
 * Every way out ends in finish(), which records the result, sends it once and closes the page.
 */
#include "screens/reports/report_template_builder_screen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "screens/reports/report_template_editor.h"
#include "screens/reports/template_card_model.h"
#include "screens/reports/template_card_view.h"
#include "services/report_template_service.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "widgets/busy_spinner.h"
#include "widgets/edge_layout.h"
#include "widgets/floating_action_button.h"
#include "widgets/hint_label.h"
#include "widgets/loading_stack.h"
#include "widgets/page_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/popup_actions.h"
#include "widgets/snack_bar.h"
#include "widgets/variant_button.h"

namespace {

// Used for the button's distance from the corner and for the room under the cards, 56 + 2 * 16 =
// 88, so both change together.
constexpr int kFabMargin = 16;

const QString kListTitle = QStringLiteral("Rapor Şablonları");
const QString kEditorTitle = QStringLiteral("Şablon Düzenle");

}  // namespace

// Builds all four views up front. m_loading starts as true, so the showList() call at the end puts
// up the spinner. The read is queued with `this` as context, so it is dropped if the page is
// destroyed before the event loop gets to it.
ReportTemplateBuilderScreen::ReportTemplateBuilderScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("reportTemplateBuilderScreen"));
    const AppThemeData& theme = AppTheme::current();
    auto* layout = edgeColumn(this, 0);

    m_bar = new PageTitleBar(kListTitle, this);
    m_bar->onBack([this] { leave(); });
    m_save = variantButton(QStringLiteral("saveTemplateButton"), QStringLiteral("text"), this,
                           QStringLiteral("Kaydet"));
    m_save->hide();
    connect(m_save, &QPushButton::clicked, this, &ReportTemplateBuilderScreen::saveTemplate);
    m_bar->addEnd(m_save);
    layout->addWidget(m_bar);

    m_body = new LoadingStack(this);
    m_body->spinner()->setObjectName(QStringLiteral("templateSpinner"));
    layout->addWidget(m_body, 1);

    m_loadError = centredLabel({}, QStringLiteral("templateLoadError"), m_body);
    m_loadError->setWordWrap(true);
    m_loadError->setMargin(32);
    QPalette errorPalette = m_loadError->palette();
    errorPalette.setColor(QPalette::WindowText, theme.scheme.error);
    m_loadError->setPalette(errorPalette);
    m_body->addWidget(m_loadError);

    m_cards = new TemplateCardModel(this);
    m_cardView = new TemplateCardView(m_cards, m_body);
    // Room below the last card for the floating button.
    m_cardView->reserveBottom(56 + 2 * kFabMargin);
    connect(m_cardView, &TemplateCardView::cardTapped, this, &ReportTemplateBuilderScreen::choose);
    connect(m_cardView, &TemplateCardView::menuRequested, this,
            &ReportTemplateBuilderScreen::showMenu);
    m_body->addWidget(m_cardView);

    m_editor = new ReportTemplateEditor(m_body);
    m_body->addWidget(m_editor);

    m_newButton =
        new FloatingActionButton(QStringLiteral("add"), QStringLiteral("Yeni Şablon"), this);
    m_newButton->setObjectName(QStringLiteral("newTemplateButton"));
    connect(m_newButton, &QPushButton::clicked, this, &ReportTemplateBuilderScreen::startNew);
    m_newButton->followCorner(kFabMargin, kFabMargin);

    showList();
    // The spinner shows first; the templates are read once the page is up.
    QTimer::singleShot(0, this, &ReportTemplateBuilderScreen::load);
}

// Reads synchronously and runs at the start and after each successful save or removal. If the read
// throws, setTemplates() is not reached and the model keeps its earlier rows, hidden behind the
// error text.
void ReportTemplateBuilderScreen::load()
{
    try {
        m_cards->setTemplates(ReportTemplateService::listKasa());
        m_loadFailed = false;
    } catch (...) {
        // The stored text stays as it is; the page says why it cannot list it.
        m_loadError->setText(friendlyError(std::current_exception()));
        m_loadFailed = true;
    }
    // Cleared on success and on failure alike, otherwise showList() would keep the spinner up.
    m_loading = false;
    // An editor opened in the meantime is left alone. The new flags then take effect at the next
    // showList().
    if (!m_editing) {
        showList();
    }
}

// Ends editing and picks the view from the flags. Loading is tested before failure, so the spinner
// wins while the first read is pending.
void ReportTemplateBuilderScreen::showList()
{
    m_editing = false;
    m_bar->setTitle(kListTitle);
    m_save->hide();
    if (m_loading) {
        m_body->showLoading();
    } else if (m_loadFailed) {
        m_body->setCurrentWidget(m_loadError);
    } else {
        m_body->setCurrentWidget(m_cardView);
    }
    // Nothing can be saved into a store that cannot be read.
    m_newButton->setVisible(!m_loadFailed);
}

// The empty id marks the template as new; saveTemplate() gives it one when it is stored.
void ReportTemplateBuilderScreen::startNew()
{
    startEdit({QString(), QString(), QStringLiteral("kasa"), ReportTemplate::defaultKasaColumns()});
}

// Swaps the title and the two buttons along with the view; showList() undoes all of it. m_editing
// must be set, because saveTemplate() does nothing without it and load() would switch back to the
// cards.
void ReportTemplateBuilderScreen::startEdit(const ReportTemplate& reportTemplate)
{
    m_editing = true;
    m_editor->setTemplate(reportTemplate);
    m_bar->setTitle(kEditorTitle);
    m_save->show();
    m_newButton->hide();
    m_body->setCurrentWidget(m_editor);
}

// Checks, stores, then returns to the list. The editor hands over a trimmed name, so a name of
// blanks only is refused like an empty one.
void ReportTemplateBuilderScreen::saveTemplate()
{
    if (m_busy || !m_editing) {
        return;
    }
    ReportTemplate edited = m_editor->reportTemplate();
    if (edited.name.isEmpty()) {
        SnackBar::show(this, QStringLiteral("Şablona bir ad ver."));
        return;
    }
    // A clock reading of 1700000000000 gives "kasa_1700000000000". The id goes into this local
    // copy only: after a failed save the editor still has an empty id, and the next try makes a
    // new one. A template that already has an id keeps it.
    if (edited.id.isEmpty()) {
        edited.id = QStringLiteral("kasa_") + QString::number(Clock::nowMs());
    }
    // Each path below has to call setBusy(false), or the buttons and the cards would stay
    // disabled.
    setBusy(true);
    try {
        ReportTemplateService::save(edited);
    } catch (...) {
        // The editor stays open with its changes.
        setBusy(false);
        SnackBar::show(this, QStringLiteral("Şablon kaydedilemedi: ") +
                                 friendlyError(std::current_exception()));
        return;
    }
    setBusy(false);
    // Must come before load(): it clears m_editing, and only then does load() switch the page to
    // the cards or to a read error.
    showList();
    load();
}

void ReportTemplateBuilderScreen::deleteTemplate(const ReportTemplate& reportTemplate)
{
    if (m_busy) {
        return;
    }
    setBusy(true);
    try {
        ReportTemplateService::remove(reportTemplate.id);
    } catch (...) {
        // No reload after a failure: the cards stay as they were.
        setBusy(false);
        SnackBar::show(
            this, QStringLiteral("Şablon silinemedi: ") + friendlyError(std::current_exception()));
        return;
    }
    setBusy(false);
    load();
}

void ReportTemplateBuilderScreen::choose(int row)
{
    if (m_busy) {
        return;
    }
    // A row without a template closes the page with no columns, the same result as leaving.
    const std::optional<ReportTemplate> chosen = m_cards->templateAt(row);
    finish(chosen ? std::optional(chosen->columns) : std::nullopt);
}

void ReportTemplateBuilderScreen::showMenu(int row, const QPoint& globalPos)
{
    const std::optional<ReportTemplate> chosen = m_cards->templateAt(row);
    // Rows without a template get no menu, as there is nothing to edit or delete.
    if (!chosen || m_busy) {
        return;
    }
    // m_menu is a QPointer and turns null when its menu is destroyed, so this closes only a menu
    // that still exists.
    if (m_menu) {
        m_menu->close();
    }
    // The actions run after this method has returned, so they hold this copy and not the row,
    // which may stand for another template by then.
    const ReportTemplate picked = *chosen;
    const QColor ink = palette().text().color();
    m_menu = popupActions(this, QStringLiteral("templateMenu"),
                          {{QStringLiteral("Düzenle"), QStringLiteral("editTemplateAction"),
                            [this, picked] { startEdit(picked); },
                            MaterialIcons::icon(QStringLiteral("edit"), ink, 18)},
                           {QStringLiteral("Sil"), QStringLiteral("deleteTemplateAction"),
                            [this, picked] { deleteTemplate(picked); },
                            MaterialIcons::icon(QStringLiteral("delete"), ink, 18)}},
                          globalPos);
}

void ReportTemplateBuilderScreen::leave()
{
    finish(std::nullopt);
}

// The first call decides the result; later ones are ignored.
void ReportTemplateBuilderScreen::finish(const std::optional<QList<TemplateColumn>>& columns)
{
    if (m_finished) {
        return;
    }
    // Flag and result are set before the signal. A slot that calls leave() then cannot send it
    // twice, and one that asks result() gets the same answer as the signal carries.
    m_finished = true;
    m_result = columns;
    emit finished(columns);
    if (PageStack::closeOwn(this)) {
        return;
    }
    // Reached when the page stack did not close the page. Only a top-level window closes itself; a
    // page embedded in another widget stays up and leaves the rest to the receiver of the signal.
    if (isWindow()) {
        close();
    }
}

// Sets the flag that the handlers test and greys out the controls that lead to them. The back
// arrow and Escape do not depend on it.
void ReportTemplateBuilderScreen::setBusy(bool busy)
{
    m_busy = busy;
    m_save->setEnabled(!busy);
    m_newButton->setEnabled(!busy);
    m_cardView->setEnabled(!busy);
}

void ReportTemplateBuilderScreen::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Escape leaves the page. With a modifier held it goes to the base class like
    // other keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        leave();
        return;
    }
    QWidget::keyPressEvent(event);
}
