/*
 * Shows the catalogue of document types and starts editing, adding and deleting. m_types is the
 * screen's own copy of the catalogue, and the cards are built from it on request, by a key that is
 * the position as text. The screen does not patch this copy after a change: when the editor closes
 * or a removal ends, refresh() reads the whole catalogue again. Positions and pointers into
 * m_types are therefore good only until the next refresh, which is why the menu, the editor and
 * the removal work on copies.
 */
#include "screens/documents/category_management_screen.h"

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

#include "operations/document_type_operations.h"
#include "screens/documents/category_editor.h"
#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_view.h"
#include "widgets/floating_action_button.h"
#include "widgets/hint_label.h"
#include "widgets/popup_actions.h"
#include "widgets/text_colour.h"
#include "widgets/write_feedback.h"

CategoryManagementScreen::CategoryManagementScreen(QWidget* parent)
    : ShellPage(QStringLiteral("Belge Türleri"), parent)
{
    setObjectName(QStringLiteral("categoryManagementScreen"));
    const AppThemeData& theme = AppTheme::current();

    QLabel* explanation = wrappedLabel(
        QStringLiteral("Sistem belgeleri bu türlere göre tanır. İş teklifi, fatura, sözleşme — ne "
                       "istersen ekle. \"Takip\" açık türler panoda eksik/süresi dolan olarak "
                       "izlenir."),
        this, QStringLiteral("categoryExplanation"));
    explanation->setContentsMargins(16, 8, 16, 4);
    setTextColour(explanation, theme.scheme.onSurfaceVariant);
    body()->addWidget(explanation);

    m_model = new CardListModel(
        [this](const QString& key) {
            const DocCategory* type = byKey(key);
            if (!type) {
                return CardListModel::Card{};
            }
            const AppThemeData& colours = AppTheme::current();
            // Tracked types stand out by the bell and the primary colour; the others get a grey
            // label.
            return type->tracked
                       ? CardListModel::Card{QStringLiteral("notifications_active"), type->name,
                                             subtitleOf(*type), colours.scheme.primary}
                       : CardListModel::Card{QStringLiteral("label_outline"), type->name,
                                             subtitleOf(*type), Shade::grey500};
        },
        CardListModel::Trailing::Menu, CardListModel::BusyLook::Disabled, this);
    m_list = new CardListView(this);
    m_list->setObjectName(QStringLiteral("categoryList"));
    m_list->setModel(m_model);
    // Room under the last card for "Tür Ekle".
    m_list->setInset(QMargins(16, 8, 16, FloatingActionButton::kHeight + 32));
    body()->addWidget(m_list, 1);
    connect(m_list, &CardListView::trailingClicked, this, &CategoryManagementScreen::openMenu);
    connect(m_list, &CardListView::cardClicked, this, [this](const QModelIndex& index) {
        // edit() takes its argument by value, so the editor gets a copy and does not depend on
        // m_types staying as it is.
        if (const DocCategory* type = byKey(index.data(CardListModel::KeyRole).toString())) {
            edit(*type);
        }
    });

    m_add = new FloatingActionButton(QStringLiteral("add"), QStringLiteral("Tür Ekle"), this);
    m_add->setObjectName(QStringLiteral("addCategoryButton"));
    connect(m_add, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
    // Beside the list's scroll bar, not over it.
    m_add->followCorner(16 + m_list->verticalScrollBar()->sizeHint().width());

    // Comes last, as it needs the model, and fills the list without waiting for an event.
    refresh();
}

CategoryEditor* CategoryManagementScreen::editor() const
{
    return m_editor.data();
}

QString CategoryManagementScreen::subtitleOf(const DocCategory& type)
{
    // A tracked type valid for 24 months with three keywords gives "24 ay geçerli  ·  takip
    // ediliyor  ·  3 anahtar kelime"; the middle part is dropped when it is not tracked.
    QStringList parts;
    parts.append(type.validityMonths ? QStringLiteral("%1 ay geçerli").arg(*type.validityMonths)
                                     : QStringLiteral("süresiz"));
    if (type.tracked) {
        parts.append(QStringLiteral("takip ediliyor"));
    }
    parts.append(QStringLiteral("%1 anahtar kelime").arg(type.keywords.size()));
    return parts.join(QStringLiteral("  ·  "));
}

void CategoryManagementScreen::refresh()
{
    // The types are replaced before the count is set, since the card callback reads m_types and
    // would otherwise build cards from the old list.
    m_types = DocumentTypeOperations::catalogue();
    m_model->setCount(m_types.size());
}

const DocCategory* CategoryManagementScreen::byKey(const QString& key) const
{
    // toInt() gives 0 for text that is not a number, which would pass for the first type, so the
    // flag has to be checked as well as the range.
    bool ok = false;
    const int place = key.toInt(&ok);
    return ok && place >= 0 && place < m_types.size() ? &m_types.at(place) : nullptr;
}

void CategoryManagementScreen::openMenu(const QModelIndex& index, const QPoint& globalPos)
{
    const DocCategory* found = byKey(index.data(CardListModel::KeyRole).toString());
    if (!found) {
        return;
    }
    // Copied, because the menu entries run later and a refresh in between would leave the pointer
    // dangling.
    const DocCategory type = *found;
    popupActions(this, QStringLiteral("categoryMenu"),
                 {{QStringLiteral("Düzenle"), QStringLiteral("editCategoryAction"),
                   [this, type] { edit(type); }},
                  {QStringLiteral("Sil"), QStringLiteral("deleteCategoryAction"),
                   [this, type] { remove(type); }}},
                 globalPos);
}

void CategoryManagementScreen::edit(std::optional<DocCategory> type)
{
    // One editor at a time: while one is there, a further request brings it to the front and the
    // newly asked type is not loaded.
    if (m_editor) {
        m_editor->raise();
        return;
    }
    auto* editor = new CategoryEditor(std::move(type), this);
    // The dialog frees itself once closed, so no code here deletes it.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    m_editor = editor;
    // Closed by any way: the list is drawn again.
    connect(editor, &QDialog::finished, this, [this] { refresh(); });
    // open() returns at once instead of blocking, so anything that must follow the edit hangs on
    // the finished signal connected above.
    editor->open();
}

QCoro::Task<> CategoryManagementScreen::remove(DocCategory type)
{
    // The screen may be closed while the removal runs, so it is watched here and checked before
    // refresh(). The type is a by-value parameter and lives in the coroutine's frame, which keeps
    // its name valid across the await.
    const QPointer<CategoryManagementScreen> self(this);
    // A refusal shows in a snack; the list is drawn again either way.
    co_await awaitDone(self.data(), DocumentTypeOperations::remove(type.name));
    if (self) {
        refresh();
    }
}
