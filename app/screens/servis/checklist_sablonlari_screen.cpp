/*
 * Lists the checklist templates and lets the user add, edit and delete them. load() reads them
 * into m_templates and gives the model only their ids as keys; cards and clicks find the template
 * again through byKey(). edit() and remove() hand load() on as the reload, so the list is
 * refreshed from storage rather than patched in place.
 */
#include "screens/servis/checklist_sablonlari_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include "operations/service_operations.h"
#include "screens/servis/checklist_sablon_dialog.h"
#include "utils/turkish_format.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_stack.h"
#include "widgets/card_list_view.h"
#include "widgets/confirm_template_deletion.h"
#include "widgets/hint_label.h"
#include "widgets/list_read.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/write_feedback.h"
#include "widgets/write_from_dialog.h"

ChecklistSablonlariScreen::ChecklistSablonlariScreen(QWidget* parent)
    : ShellPage(QStringLiteral("Servis Şablonları"), parent)
{
    setObjectName(QStringLiteral("checklistSablonlariScreen"));
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    QToolButton* add = headToolButton(QStringLiteral("addTemplateButton"), QStringLiteral("add"),
                                      QStringLiteral("Yeni Şablon"), this);
    connect(add, &QToolButton::clicked, this, [this] { edit(std::nullopt); });
    actions->addWidget(add);
    body()->addLayout(actions);

    m_body = new CardListStack(this);
    body()->addWidget(m_body, 1);
    QLabel* empty = centredLabel(QStringLiteral("Henüz şablon yok. + ile ekleyin."),
                                 QStringLiteral("templatesEmpty"), m_body);
    // The model asks for a card by key whenever it needs one. A key that no longer has a template
    // gives an empty card instead of a null dereference.
    m_model = new CardListModel(
        [this](const QString& key) {
            const ServisChecklistSablonu* sablon = byKey(key);
            return sablon ? CardListModel::Card{QStringLiteral("checklist"), sablon->ad,
                                                subtitleOf(*sablon)}
                          : CardListModel::Card{};
        },
        CardListModel::Trailing::Delete, CardListModel::BusyLook::Disabled, this);
    m_list = m_body->addCards(empty, m_model, QStringLiteral("templateList"));
    // The click carries only the key, so the template is looked up at that moment, and a click on
    // one that is gone does nothing.
    connect(m_list, &CardListView::trailingClicked, this, [this](const QModelIndex& index) {
        if (const ServisChecklistSablonu* sablon =
                byKey(index.data(CardListModel::KeyRole).toString())) {
            remove(*sablon);
        }
    });
    connect(m_list, &CardListView::cardClicked, this, [this](const QModelIndex& index) {
        if (const ServisChecklistSablonu* sablon =
                byKey(index.data(CardListModel::KeyRole).toString())) {
            edit(*sablon);
        }
    });
    // A first read that fails says why in the list's place; a later one keeps what was shown,
    // its reason in a snack.
    m_read = new ListRead(m_body, QStringLiteral("error_outline"), QStringLiteral("templatesError"),
                          ListRead::Wording::sentence, QStringLiteral("Erişilemedi"),
                          ListRead::Later::snack);
    m_read->setRetry([this] { load(); });
    m_body->showLoading();
    // The first read waits for the event loop, so it begins after the constructor has returned.
    // With this page as its context, the call is dropped if the page is destroyed before then.
    QTimer::singleShot(0, this, [this] { load(); });
}

bool ChecklistSablonlariScreen::isLoading() const
{
    return m_read->isLoading();
}

// Joins only the parts that are present, so no separator is left over. Items "Filtre" and "Yağ"
// with 45 minutes and no price give "Filtre · Yağ  ·  ~45 dk"; a template with none of them gives
// an empty string.
QString ChecklistSablonlariScreen::subtitleOf(const ServisChecklistSablonu& sablon)
{
    QStringList parts;
    if (!sablon.maddeler.isEmpty()) {
        parts.append(sablon.maddeler.join(QStringLiteral(" · ")));
    }
    if (sablon.tahminiSureDk) {
        parts.append(QStringLiteral("~") + QString::number(*sablon.tahminiSureDk) +
                     QStringLiteral(" dk"));
    }
    if (sablon.onerilenFiyat) {
        parts.append(TurkishFormat::formatMoney(*sablon.onerilenFiyat));
    }
    return parts.join(QStringLiteral("  ·  "));
}

// Returns a pointer into m_templates, valid only until load() replaces the list, so callers must
// not keep it across a wait.
const ServisChecklistSablonu* ChecklistSablonlariScreen::byKey(const QString& key) const
{
    for (const ServisChecklistSablonu& sablon : m_templates) {
        // The key is formed exactly as in load(), with 0 for a template without an id. The two
        // must change together or no card would find its template.
        if (QString::number(sablon.id.value_or(0)) == key) {
            return &sablon;
        }
    }
    return nullptr;
}

QCoro::Task<> ChecklistSablonlariScreen::load()
{
    const bool shown =
        co_await m_read->run(this, ServiceOperations::checklistTemplates(),
                             [this](QList<ServisChecklistSablonu> templates) {
                                 // The templates are replaced before the keys are set, because the
                                 // model turns the new keys into cards through byKey(), which
                                 // searches this list.
                                 m_templates = std::move(templates);
                                 QStringList keys;
                                 for (const ServisChecklistSablonu& sablon : m_templates) {
                                     keys.append(QString::number(sablon.id.value_or(0)));
                                 }
                                 m_model->setKeys(keys);
                             });
    if (shown) {
        m_read->showState(m_body->content());
    }
}

// Opens the dialog for the given template, or for a new one when there is none. The template is
// taken by value, as the caller's pointer leads into m_templates, which the reload replaces.
QCoro::Task<> ChecklistSablonlariScreen::edit(std::optional<ServisChecklistSablonu> sablon)
{
    auto* dialog = new ChecklistSablonDialog(sablon, this);
    // The record is fetched through a function because it exists only once the dialog has been
    // filled in.
    co_await writeFromDialogThenReload<ServisChecklistSablonu, ServisChecklistSablonu>(
        this, dialog, [dialog] { return dialog->record(); }, &ServiceOperations::saveTemplate,
        [this] { return load(); });
}

// Asks for confirmation, deletes by id and reloads. The template is a copy for the same reason as
// in edit().
QCoro::Task<> ChecklistSablonlariScreen::remove(ServisChecklistSablonu sablon)
{
    const QPointer<QWidget> self(this);
    const qint64 id = sablon.id.value_or(0);
    // Without a confirmation nothing is deleted and nothing is read again.
    if (!confirmTemplateDeletion(this, sablon.ad)) {
        co_return;
    }
    co_await doneThenReload(self, ServiceOperations::deleteTemplate(id), [this] { return load(); });
}
