/*
 * Tracks the edits of a form and, for a new record, keeps a draft of them. Text edits arrive in
 * changed(), which raises the dirty flag and takes a fresh reading of the form; choices arrive in
 * optionChanged(), which only takes the reading. Both are silent while a draft or a reset is being
 * written into the form. recordSaved() ends draft keeping for good, while discardDraft() drops the
 * current draft and lets the next edit begin another.
 */
#include "widgets/draft_editor.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include "services/draft_saver.h"
#include "services/draft_service.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/day_row.h"

DraftEditor::DraftEditor(const QString& key, bool isNew, Collect collect, Apply apply, Reset reset,
                         QObject* parent)
    : QObject(parent),
      m_key(key),
      m_isNew(isNew),
      m_collect(std::move(collect)),
      m_apply(std::move(apply)),
      m_reset(std::move(reset))
{
    // An editor of a stored record has no saver, and the null m_saver is what turns draftChanged()
    // into a no-op. The saver is given m_latest instead of m_collect(), so a late write touches no
    // form widget.
    if (m_isNew) {
        m_saver = std::make_unique<DraftSaver>(m_key, [this] { return m_latest; });
    }
}

DraftEditor::~DraftEditor()
{
    // The flush runs while m_latest still exists; as m_latest is declared before m_saver, it also
    // outlives it.
    if (m_saver) {
        m_saver->flush();
    }
}

bool DraftEditor::restore()
{
    if (!m_isNew) {
        return false;
    }
    const std::optional<QJsonObject> draft = DraftService::load(m_key);
    if (!draft) {
        return false;
    }
    // Filling the form fires signals of the watched fields. Without this flag the restore would
    // count as the user's edit and save the draft again from a half-filled form.
    m_applying = true;
    m_apply(*draft);
    m_applying = false;
    m_restored = true;
    emit restoredChanged(true);
    return true;
}

void DraftEditor::changed()
{
    if (m_applying) {
        return;
    }
    setDirty(true);
    draftChanged();
}

void DraftEditor::optionChanged()
{
    if (!m_applying) {
        draftChanged();
    }
}

void DraftEditor::draftChanged()
{
    if (m_saver) {
        m_latest = m_collect();
        m_saver->changed();
    }
}

void DraftEditor::watch(QLineEdit* field)
{
    // textEdited fires for the user's typing only, while textChanged of the two multi-line fields
    // below also fires when code sets the text.
    connect(field, &QLineEdit::textEdited, this, &DraftEditor::changed);
}

void DraftEditor::watch(QTextEdit* field)
{
    connect(field, &QTextEdit::textChanged, this, &DraftEditor::changed);
}

void DraftEditor::watch(QPlainTextEdit* field)
{
    connect(field, &QPlainTextEdit::textChanged, this, &DraftEditor::changed);
}

void DraftEditor::watch(QComboBox* field)
{
    // activated fires for a choice by the user, not for setCurrentIndex().
    connect(field, &QComboBox::activated, this, &DraftEditor::optionChanged);
}

void DraftEditor::watch(QAbstractButton* field)
{
    connect(field, &QAbstractButton::clicked, this, &DraftEditor::optionChanged);
}

void DraftEditor::watch(QDateTimeEdit* field)
{
    // dateTimeChanged fires for changes made by code too, so a value set outside a restore or a
    // reset counts as a change of the draft.
    connect(field, &QDateTimeEdit::dateTimeChanged, this, &DraftEditor::optionChanged);
}

void DraftEditor::recordSaved()
{
    // With the saver gone, neither the destructor nor a later edit can write the draft of a record
    // that is already stored.
    if (m_saver) {
        m_saver->discard();
        m_saver.reset();
    }
    setDirty(false);
}

void DraftEditor::discardDraft()
{
    // The reset runs under the flag as a restore does, so emptying the fields starts no new draft.
    m_applying = true;
    if (m_reset) {
        m_reset();
    }
    m_applying = false;
    if (m_saver) {
        m_saver->discard();
    }
    m_restored = false;
    emit restoredChanged(false);
}

QWidget* DraftEditor::createBanner(QWidget* parent)
{
    const AppThemeData& theme = AppTheme::current();
    auto* banner = new QWidget(parent);
    banner->setObjectName(QStringLiteral("draftBanner"));
    banner->setAttribute(Qt::WA_StyledBackground);
    banner->setStyleSheet(QStringLiteral("#draftBanner { background: %1; border-radius: 12px; }")
                              .arg(theme.scheme.secondaryContainer.name()));
    auto* layout = new QHBoxLayout(banner);
    layout->setContentsMargins(12, 6, 6, 6);
    auto* icon = new QLabel(banner);
    icon->setPixmap(
        MaterialIcons::pixmap(QStringLiteral("restore"), theme.scheme.onSecondaryContainer, 20));
    layout->addWidget(icon);
    auto* text = new QLabel(QStringLiteral("Yarım kalan taslaktan geri yüklendi"), banner);
    text->setObjectName(QStringLiteral("draftBannerText"));
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, theme.scheme.onSecondaryContainer);
    text->setPalette(palette);
    layout->addWidget(text, 1);
    auto* clear = new QPushButton(QStringLiteral("Temizle"), banner);
    clear->setObjectName(QStringLiteral("draftClearButton"));
    clear->setProperty("variant", QStringLiteral("text"));
    connect(clear, &QPushButton::clicked, this, &DraftEditor::discardDraft);
    layout->addWidget(clear);
    // A banner made after restore() takes its state from m_restored; one made before follows the
    // signal connected next.
    banner->setVisible(m_restored);
    connect(this, &DraftEditor::restoredChanged, banner, &QWidget::setVisible);
    return banner;
}

void DraftEditor::setDirty(bool dirty)
{
    if (dirty != m_dirty) {
        m_dirty = dirty;
        emit dirtyChanged(dirty);
    }
}

QJsonValue DraftEditor::jsonOf(const std::optional<qint64>& value)
{
    // JSON numbers are doubles here, exact for whole numbers up to 2^53, so a moment such as
    // 1772668800000 ms comes back unchanged.
    return value ? QJsonValue(double(*value)) : QJsonValue(QJsonValue::Null);
}

std::optional<qint64> DraftEditor::integerOf(const QJsonObject& draft, const QString& key)
{
    const QJsonValue value = draft.value(key);
    return value.isDouble() ? std::optional<qint64>(value.toInteger()) : std::nullopt;
}

void DraftEditor::applyDays(const QJsonObject& draft,
                            std::initializer_list<std::pair<const char*, DayRow*>> rows)
{
    for (const auto& [key, row] : rows) {
        if (const std::optional<qint64> day = integerOf(draft, QLatin1String(key))) {
            row->setValue(day);
        }
    }
}
