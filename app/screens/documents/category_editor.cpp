/*
 * Builds the form for one document type and writes it through the operations layer. An empty
 * argument means a new type; otherwise the fields are filled from it and its old name is kept, to
 * be sent along when saving. Two flags steer closing and storing: m_leaving lets reject() pass
 * without a question, and m_saving blocks a second save while one runs. Since the save is awaited,
 * the dialog may be gone when it returns, and members are touched afterwards only once that is
 * ruled out.
 */
#include "screens/documents/category_editor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "operations/document_type_operations.h"
#include "theme/app_theme.h"
#include "utils/comma_list.h"
#include "utils/friendly_error.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/labelled_field.h"
#include "widgets/rounded_panel.h"
#include "widgets/save_button.h"
#include "widgets/settings_row.h"
#include "widgets/snack_bar.h"
#include "widgets/text_colour.h"
#include "widgets/unsaved_changes_guard.h"

const QList<std::optional<int>>& CategoryEditor::validityChoices()
{
    // No expiry stands first on purpose: the constructor uses index 0 as the default for a new
    // type.
    static const QList<std::optional<int>> choices = {std::nullopt, 12, 24, 36, 60};
    return choices;
}

QString CategoryEditor::validityLabel(std::optional<int> months)
{
    if (!months) {
        return QStringLiteral("Süresiz");
    }
    // Integer division drops the remainder: 36 gives "36 ay (3 yıl)" and 30 gives "30 ay (2 yıl)".
    return QStringLiteral("%1 ay (%2 yıl)").arg(*months).arg(*months / 12);
}

CategoryEditor::CategoryEditor(std::optional<DocCategory> type, QWidget* parent)
    : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("categoryEditor"));
    setModal(true);
    setMinimumWidth(440);
    const AppThemeData& theme = AppTheme::current();
    if (type) {
        m_previousName = type->name;
        m_tracked = type->tracked;
    }

    auto* outer = edgeColumn(this);
    auto* content = new QWidget;
    m_guard = new UnsavedChangesGuard(content, this);
    outer->addWidget(m_guard);
    // Once the guard reports that the user has left, the next reject() must go through although
    // the fields are still dirty.
    connect(m_guard, &UnsavedChangesGuard::left, this, [this] { m_leaving = true; });

    auto* column = paddedColumn(content, {24, 14, 24, 20}, 8);
    addDragHandle(column, content);
    column->addSpacing(6);

    auto* title =
        namedLabel(QStringLiteral("categoryEditorTitle"), theme.titleLarge(), content,
                   type ? QStringLiteral("Türü Düzenle") : QStringLiteral("Yeni Belge Türü"));
    column->addWidget(title);
    column->addSpacing(4);

    m_name = addLabelledLine(column, content, QStringLiteral("Tür adı *"), "categoryName");
    m_name->setText(type ? type->name : QString());
    m_name->setPlaceholderText(QStringLiteral("ör. İş Teklifi"));
    m_nameError = namedLabel(QStringLiteral("categoryNameError"), content);
    setTextColour(m_nameError, theme.scheme.error);
    m_nameError->setVisible(false);
    column->addWidget(m_nameError);

    m_keywords =
        addLabelledLine(column, content, QStringLiteral("Anahtar kelimeler"), "categoryKeywords");
    m_keywords->setText(type ? type->keywords.join(QStringLiteral(", ")) : QString());
    auto* keywordHelp = new QLabel(QStringLiteral("virgülle ayır: teklif, fiyat teklifi"), content);
    setTextColour(keywordHelp, theme.scheme.onSurfaceVariant);
    column->addWidget(keywordHelp);

    auto* validityRow = new QHBoxLayout;
    validityRow->addWidget(new QLabel(QStringLiteral("Geçerlilik: "), content));
    m_validity = new QComboBox(content);
    m_validity->setObjectName(QStringLiteral("categoryValidity"));
    for (const std::optional<int>& months : validityChoices()) {
        // No expiry is stored as an invalid QVariant, which save() recognises with isValid(). A 0
        // in its place would be read as a validity of zero months.
        m_validity->addItem(validityLabel(months), months ? QVariant(*months) : QVariant());
    }
    // Gives -1 when the stored validity is not among the choices. A type without expiry finds the
    // empty entry at index 0.
    const int chosen = type ? int(validityChoices().indexOf(type->validityMonths)) : 0;
    // A stored validity outside the choices is offered as it is.
    if (chosen < 0 && type && type->validityMonths) {
        // A stored 18, for example, is appended as "18 ay (1 yıl)" at index 5 and selected.
        // Without this, saving an otherwise untouched type would change its validity.
        m_validity->addItem(validityLabel(type->validityMonths), *type->validityMonths);
        m_validity->setCurrentIndex(m_validity->count() - 1);
    } else {
        m_validity->setCurrentIndex(std::max(chosen, 0));
    }
    validityRow->addWidget(m_validity, 1);
    column->addLayout(validityRow);

    m_trackedRow =
        new SettingsRow(QStringLiteral("notifications_active"), QStringLiteral("Panoda takip et"),
                        QStringLiteral("Eksik/süresi dolan olarak izlensin"),
                        SettingsRow::Trailing::Switch, content);
    m_trackedRow->setObjectName(QStringLiteral("categoryTracked"));
    m_trackedRow->setChecked(m_tracked);
    connect(m_trackedRow, &SettingsRow::toggled, this, [this](bool on) { m_tracked = on; });
    // A click on the row flips the setting by hand and then moves the switch to match, while the
    // switch itself reports its new state through toggled above.
    connect(m_trackedRow, &SettingsRow::clicked, this, [this] {
        m_tracked = !m_tracked;
        m_trackedRow->setChecked(m_tracked);
    });
    column->addWidget(m_trackedRow);
    column->addSpacing(6);

    m_save = createSaveButton(content);
    column->addWidget(m_save);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });

    // textEdited fires for typing but not for setText(), so filling the fields from code does not
    // make the sheet dirty.
    connect(m_name, &QLineEdit::textEdited, this, &CategoryEditor::markDirty);
    connect(m_keywords, &QLineEdit::textEdited, this, &CategoryEditor::markDirty);
}

bool CategoryEditor::isDirty() const
{
    return m_guard->isDirty();
}

void CategoryEditor::markDirty()
{
    m_guard->setDirty(true);
    // The duplicate-name message belongs to the text as it was when saved, so it goes away with
    // the first edit.
    m_nameError->setVisible(false);
}

void CategoryEditor::reject()
{
    // A clean sheet, or one the user has already agreed to leave, closes at once; otherwise the
    // guard takes over and the dialog stays open for now.
    if (m_leaving || !m_guard->isDirty()) {
        CutCornerDialog::reject();
        return;
    }
    m_guard->requestBack();
}

QCoro::Task<> CategoryEditor::save()
{
    if (m_saving) {
        co_return;
    }
    const QString name = m_name->text().trimmed();
    // Nothing is stored without a name. A name of spaces counts as empty too, as it was trimmed
    // above.
    if (name.isEmpty()) {
        co_return;
    }
    // Becomes null if the dialog is destroyed during the await, for instance after closing, as its
    // opener sets WA_DeleteOnClose.
    const QPointer<CategoryEditor> self(this);
    m_saving = true;
    showSaving({m_save}, true);
    DocCategory category;
    category.name = name;
    category.keywords = splitCommaList(m_keywords->text());
    const QVariant months = m_validity->currentData();
    category.validityMonths = months.isValid() ? std::optional<int>(months.toInt()) : std::nullopt;
    category.tracked = m_tracked;
    try {
        // m_previousName is empty for a new type and holds the name from before the edit for an
        // existing one, so a rename can be told from an addition.
        co_await DocumentTypeOperations::save(category, m_previousName);
    } catch (const DuplicateTypeName& refusal) {
        if (self) {
            // A refused name keeps the sheet open with the input intact, unlocks saving and puts
            // the cursor where the correction is needed.
            m_saving = false;
            showSaving({m_save}, false);
            m_nameError->setText(refusal.message());
            m_nameError->setVisible(true);
            m_name->setFocus();
        }
        co_return;
    } catch (const std::exception& failure) {
        if (self) {
            m_saving = false;
            showSaving({m_save}, false);
            SnackBar::show(this, friendlyError(failure));
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    // Set before accept(), because the guard is still dirty after a successful save and a reject()
    // during closing would otherwise ask about changes already stored.
    m_leaving = true;
    accept();
    // Released after accept(), so that nothing run by its signals can start a second save.
    m_saving = false;
    showSaving({m_save}, false);
}
