/*
 * Builds the form that opens or changes a service request and turns its content back into a record
 * to store. The constructor lays out the widgets and seeds the values known before any read;
 * load() then runs from a zero timer and fillForm() offers the lists and writes the stored texts.
 * After that an edit to the tags, checklist or planned visit changes its member, calls markDirty()
 * and redraws that part through its refresh method. validate() refuses a save while m_loading is
 * set, and write() stores what build() collects. Reads are coroutines, so an answer for a customer
 * or device no longer chosen is dropped.
 */
#include "screens/servis/servis_talebi_editor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/servis_service.h"
#include "operations/service_operations.h"
#include "screens/servis/checklist_sablonlari_screen.h"
#include "screens/servis/visit_picker_dialog.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/drop_later.h"
#include "widgets/edge_layout.h"
#include "widgets/flow_layout.h"
#include "widgets/form_errors.h"
#include "widgets/hint_label.h"
#include "widgets/labelled_field.h"
#include "widgets/link_choice.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/push_then_reload.h"
#include "widgets/servis_style.h"
#include "widgets/snack_bar.h"
#include "widgets/text_column.h"
#include "widgets/unsaved_changes_guard.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"

namespace {

// These texts are stored as plain tags next to the typed ones. Changing one here makes a tag
// already stored under the old text an ordinary custom tag, and the new text is offered beside it.
const QStringList kPresetTags = {QStringLiteral("VIP"), QStringLiteral("Garanti"),
                                 QStringLiteral("Tekrar Arıza")};

// Clears a layout of its widgets (chips and rows rebuilt from the state).
void clearLayout(QLayout* layout)
{
    // takeAt(0) shortens the layout on each pass, so index 0 is the next item until it returns
    // null on an empty layout.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // The pressed chip may be the one going.
            dropLater(widget);
        }
        // takeAt() hands over the layout item, and deleting it does not delete the widget it held,
        // so both have to be dropped.
        delete item;
    }
}

// The count helps to choose: a template "Laptop" with five items reads "Laptop (5)".
QString sablonLabel(const ServisChecklistSablonu& sablon)
{
    return sablon.ad + QStringLiteral(" (") + QString::number(sablon.maddeler.size()) +
           QLatin1Char(')');
}

}  // namespace

using ServisStyle::caption;

// An existing request wins over `kaynak`, so at most one of the two members is set. The
// initializer of m_kaynak reads m_talebi, not the moved-from parameter, and this depends on
// m_talebi being declared first in the class.
ServisTalebiEditor::ServisTalebiEditor(std::optional<ServisTalebi> talebi,
                                       std::optional<ServisTalebi> kaynak, QWidget* parent)
    : EditorPage(QStringLiteral("servisTalebiEditor"), parent),
      m_talebi(std::move(talebi)),
      m_kaynak(m_talebi ? std::nullopt : kaynak)
{
    const AppThemeData& theme = AppTheme::current();
    QVBoxLayout* column = buildForm({.title = m_talebi ? QStringLiteral("Talebi Düzenle")
                                                       : QStringLiteral("Yeni Servis Talebi"),
                                     .barSaveName = QStringLiteral("saveAction"),
                                     .footSave = true,
                                     .loads = true});
    m_form = formPage();

    m_customer = addLabelledChoice(column, m_form, QStringLiteral("Müşteri *"), "customerField");
    m_customer->setPlaceholderText(QStringLiteral("Müşteri *"));
    m_customer->setToolTip(QStringLiteral("Müşteri *"));
    connect(m_customer, &LinkChoice::picked, this,
            [this](std::optional<qint64> id) { onCustomerChanged(id); });

    m_equipmentBox = new LinkChoice(QStringLiteral("equipmentField"), m_form);
    m_equipmentBox->setToolTip(QStringLiteral("Kayıtlı Ekipman (opsiyonel)"));
    m_equipmentBox->setNoneText(QStringLiteral("Kayıtlı ekipman yok"));
    column->addWidget(m_equipmentBox);
    connect(m_equipmentBox, &LinkChoice::picked, this, &ServisTalebiEditor::onEquipmentChanged);

    m_warning = wrappedLabel(QString(), m_form, QStringLiteral("repeatWarning"));
    m_warning->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; "
                                            "border-radius: 8px; padding: 10px; }")
                                 .arg(Shade::amber50.name(), Shade::orange900.name()));
    column->addWidget(m_warning);

    m_device = new QLineEdit(m_form);
    m_device->setObjectName(QStringLiteral("deviceField"));
    m_device->setPlaceholderText(QStringLiteral("Cihaz açıklaması (opsiyonel)"));
    column->addWidget(m_device);
    m_deviceHint = caption(QStringLiteral("ör. Vexa Laptop, kayıtlı ekipman yoksa"), m_form);
    column->addWidget(m_deviceHint);
    // textEdited comes only from typing, not from setText(). The textChanged signal of the two
    // text boxes also fires on setPlainText(), which is why fillForm() has to raise m_filling.
    connect(m_device, &QLineEdit::textEdited, this, &ServisTalebiEditor::markDirty);

    m_complaint = addTextBox(column, QStringLiteral("complaintField"));
    m_complaint->setPlaceholderText(QStringLiteral("Şikayet / arıza açıklaması"));
    connect(m_complaint, &QPlainTextEdit::textChanged, this, &ServisTalebiEditor::markDirty);

    column->addSpacing(6);
    column->addWidget(fontLabel(QStringLiteral("Öncelik"), theme.titleMedium(), m_form));
    // The button ids are the enum values themselves, so a clicked id converts straight back to
    // ServisOnceligi and fillForm() finds the chip to check by the same number.
    m_priority =
        addChoiceChips(column,
                       {{int(ServisOnceligi::normal), servisOnceligiLabel(ServisOnceligi::normal)},
                        {int(ServisOnceligi::acil), servisOnceligiLabel(ServisOnceligi::acil)}},
                       QStringLiteral("priority"), [this](int id) {
                           m_oncelik = ServisOnceligi(id);
                           markDirty();
                       });
    // The chips keep the names of their priorities.
    m_priority->button(int(ServisOnceligi::normal))
        ->setObjectName(QStringLiteral("priorityNormal"));
    m_priority->button(int(ServisOnceligi::acil))->setObjectName(QStringLiteral("priorityAcil"));

    m_technician = addLabelledChoice(column, m_form, QStringLiteral("Teknisyen (opsiyonel)"),
                                     "technicianField");
    m_technician->setNoneText(QStringLiteral("Henüz atanmadı"));
    connect(m_technician, &LinkChoice::picked, this, &ServisTalebiEditor::markDirty);

    auto* plannedRow = new QHBoxLayout;
    QVBoxLayout* plannedText = addTextColumn(plannedRow, -1);
    plannedText->addWidget(new QLabel(QStringLiteral("Planlanan Ziyaret (opsiyonel)"), m_form));
    m_plannedValue = caption(QString(), m_form, QStringLiteral("plannedValue"));
    plannedText->addWidget(m_plannedValue);
    QToolButton* pick = headToolButton(QStringLiteral("plannedPick"), QStringLiteral("event"), {},
                                       m_form, theme.scheme.primary);
    connect(pick, &QToolButton::clicked, this, &ServisTalebiEditor::pickPlanlanma);
    plannedRow->addWidget(pick);
    m_plannedClear = headToolButton(QStringLiteral("plannedClear"), QStringLiteral("clear"), {},
                                    m_form, theme.scheme.onSurface);
    // Emptying m_planned makes build() store no planned time at all; the picker cannot do this,
    // since cancelling it keeps the old value.
    connect(m_plannedClear, &QToolButton::clicked, this, [this] {
        m_planned.reset();
        markDirty();
        refreshPlanned();
    });
    plannedRow->addWidget(m_plannedClear);
    column->addLayout(plannedRow);

    m_note = addTextBox(column, QStringLiteral("noteField"), 2);
    m_note->setPlaceholderText(QStringLiteral("Not (opsiyonel)"));
    connect(m_note, &QPlainTextEdit::textChanged, this, &ServisTalebiEditor::markDirty);

    column->addSpacing(6);
    column->addWidget(fontLabel(QStringLiteral("Etiketler"), theme.titleMedium(), m_form));
    m_presetTags = new QWidget(m_form);
    new FlowLayout(m_presetTags, 0, 6, 6);
    column->addWidget(m_presetTags);
    m_currentTags = new QWidget(m_form);
    new FlowLayout(m_currentTags, 0, 6, 6);
    column->addWidget(m_currentTags);
    // A line typed and added by Enter or the "+" beside it.
    const auto addEntryRow = [&](const QString& name, const QString& placeholder,
                                 const QString& buttonName, const std::function<void()>& add) {
        // The helper captures locals by reference and is called only inside the constructor. The
        // slots outlive it because connect() keeps its own copy of `add`.
        auto* row = new QHBoxLayout;
        auto* entry = new QLineEdit(m_form);
        entry->setObjectName(name);
        entry->setPlaceholderText(placeholder);
        connect(entry, &QLineEdit::returnPressed, this, add);
        row->addWidget(entry, 1);
        auto* button = new QToolButton(m_form);
        button->setObjectName(buttonName);
        button->setIcon(MaterialIcons::icon(QStringLiteral("add"), theme.scheme.primary));
        connect(button, &QToolButton::clicked, this, add);
        row->addWidget(button);
        column->addLayout(row);
        return entry;
    };
    m_customTag = addEntryRow(QStringLiteral("customTagField"), QStringLiteral("Özel etiket ekle"),
                              QStringLiteral("addTagButton"), [this] { etiketEkle(); });

    auto* checklistHeader = new QHBoxLayout;
    checklistHeader->addWidget(
        fontLabel(QStringLiteral("Kontrol Listesi"), theme.titleMedium(), m_form), 1);
    auto* manage = namedButton(QStringLiteral("manageTemplatesButton"), m_form,
                               QStringLiteral("Şablonları Yönet"));
    manage->setFlat(true);
    connect(manage, &QPushButton::clicked, this, &ServisTalebiEditor::openTemplates);
    checklistHeader->addWidget(manage);
    column->addLayout(checklistHeader);
    m_templateBox = new QComboBox(m_form);
    m_templateBox->setObjectName(QStringLiteral("templateField"));
    m_templateBox->setPlaceholderText(QStringLiteral("Şablondan ekle (opsiyonel)"));
    // activated reports a choice by the user only, so resetting the index below does not come back
    // here. The reset brings the placeholder back, since the box is a way to add items and not a
    // value of the request.
    connect(m_templateBox, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < m_templates.size()) {
            sablonUygula(m_templates[index]);
        }
        m_templateBox->setCurrentIndex(-1);
    });
    column->addWidget(m_templateBox);
    m_templateInfo = namedLabel(QStringLiteral("templateInfo"), m_form);
    m_templateInfo->setStyleSheet(QStringLiteral("color: %1;").arg(Shade::blue800.name()));
    column->addWidget(m_templateInfo);
    m_newItem = addEntryRow(QStringLiteral("newItemField"), QStringLiteral("Yeni madde ekle"),
                            QStringLiteral("addItemButton"), [this] { maddeEkle(); });
    m_items = new QVBoxLayout;
    m_items->setSpacing(2);
    column->addLayout(m_items);

    column->addSpacing(8);
    finishForm();

    // The source of the first values: the request being edited, else the one to start from, else
    // none for an empty form.
    const ServisTalebi* from = m_talebi ? &*m_talebi : m_kaynak ? &*m_kaynak : nullptr;
    if (from) {
        // Set before any list is read, because load() asks for the equipment of the customer
        // chosen here.
        m_customer->setStored(from->customerId);
        m_equipmentBox->setStored(from->ekipmanId);
        m_oncelik = from->oncelik;
        m_tags = from->etiketler;
        for (const ChecklistItem& item : from->checklist) {
            // An edited request keeps its ticks, while one started from another takes the items
            // unticked: a source with 2 of 5 items done gives 5 open ones.
            m_checklist.append(m_talebi ? item : item.copyWith(false));
        }
    }
    // Technician and planned visit belong to the one job, so a request started from another begins
    // without them. fillForm() treats the note the same way.
    if (m_talebi) {
        m_technician->setStored(m_talebi->teknisyenId);
        if (m_talebi->planlanmaTs) {
            // Shown in local time; build() converts back to milliseconds since the epoch, so
            // saving an untouched date keeps the same instant.
            m_planned = QDateTime::fromMSecsSinceEpoch(*m_talebi->planlanmaTs).toLocalTime();
        }
    }
    // Runs once control is back in the event loop, after the creator has had the chance to connect
    // to saved(). With `this` as context the call is dropped if the page is deleted first.
    QTimer::singleShot(0, this, [this] { load(); });
}

// Reads people, templates and the chosen customer's equipment in one go. m_loading falls only
// after a complete read, so a failure at any point leaves the form closed to saving. The failure
// page's retry runs this method again from the start.
QCoro::Task<> ServisTalebiEditor::load()
{
    // The page can be deleted while the read is pending. The pointer then turns null, and no
    // member may be touched after the co_await before it has been tested, on the failure path as
    // well.
    const QPointer<QWidget> self(this);
    ServiceOperations::EditorChoices choices;
    try {
        choices = co_await ServiceOperations::editorChoices(m_customer->chosenId());
    } catch (...) {
        if (!self) {
            co_return;
        }
        showForm(std::current_exception(), QStringLiteral("editorLoadError"), [this] {
            m_loadFailed = false;
            load();
        });
        // The form was never filled: the page takes no save until a read fills it.
        m_loadFailed = true;
        SnackBar::show(this, friendlyError(std::current_exception()));
        co_return;
    }
    if (!self) {
        co_return;
    }
    m_people = choices.people;
    m_templates = choices.templates;
    m_equipment = choices.equipment;
    m_loading = false;
    fillForm();
    showForm();
    // Equipment set from a stored request did not come through the picked signal, so its repeat
    // check has to be started here.
    if (const std::optional<qint64> ekipmanId = m_equipmentBox->chosenId()) {
        checkRepeatFailure(*ekipmanId);
    }
}

// Runs after each successful load() and overwrites the text fields with the stored values, so it
// must not be used to refresh a form the user has already typed into.
void ServisTalebiEditor::fillForm()
{
    // Writing to the widgets fires the same signals as typing. Without the flag, a form just
    // opened would already count as changed and closing it would ask about unsaved changes.
    m_filling = true;
    const ServisTalebi* from = m_talebi ? &*m_talebi : m_kaynak ? &*m_kaynak : nullptr;
    m_customer->offer(m_people, &Employee::fullName);
    m_technician->offer(m_people, &Employee::fullName);
    if (from) {
        m_device->setText(from->cihazAciklama);
        m_complaint->setPlainText(from->sikayet);
    }
    if (m_talebi) {
        m_note->setPlainText(m_talebi->note);
    }
    m_priority->button(int(m_oncelik))->setChecked(true);
    refreshTemplateBox();
    refreshEquipment();
    refreshWarning();
    refreshPlanned();
    refreshTags();
    refreshChecklist();
    refreshTemplateInfo();
    m_filling = false;
}

void ServisTalebiEditor::markDirty()
{
    if (!m_filling) {
        guard()->setDirty(true);
    }
}

// Takes the old device and its warning match out before the read, so the new customer is never
// paired with them while the answer is pending. An empty pick changes nothing.
QCoro::Task<> ServisTalebiEditor::onCustomerChanged(std::optional<qint64> id)
{
    if (!id) {
        co_return;
    }
    const qint64 customerId = *id;
    // Another customer's devices are no choice: the stored one goes with the customer.
    m_equipmentBox->setStored(std::nullopt);
    m_match.reset();
    markDirty();
    const QPointer<QWidget> self(this);
    const std::optional<QList<Ekipman>> equipment =
        co_await awaitValue(self, ServiceOperations::equipmentOf(customerId));
    // Another customer chosen meanwhile brings its own list; a failed read leaves none.
    if (!self || m_customer->chosenId() != customerId) {
        co_return;
    }
    // With no list the equipment box has no entries and hides, leaving the free device text, so
    // the request can still be entered after a failed read.
    m_equipment = equipment.value_or(QList<Ekipman>());
    refreshEquipment();
    refreshWarning();
}

// The old match goes first, so the warning about the previous device disappears at once and does
// not stand beside the new one during its check. Without a device no check starts.
void ServisTalebiEditor::onEquipmentChanged()
{
    m_match.reset();
    markDirty();
    refreshEquipment();
    refreshWarning();
    if (const std::optional<qint64> ekipmanId = m_equipmentBox->chosenId()) {
        checkRepeatFailure(*ekipmanId);
    }
}

// Looks for an earlier repair of this device and shows it as a warning. It is advice only: a
// failed read counts as no match and does not disturb the form, and saving does not depend on it.
QCoro::Task<> ServisTalebiEditor::checkRepeatFailure(qint64 ekipmanId)
{
    const QPointer<QWidget> self(this);
    std::optional<ServisTalebi> match;
    try {
        match = co_await ServiceOperations::recentRepair(ekipmanId,
                                                         m_talebi ? m_talebi->id : std::nullopt);
    } catch (...) {
        match.reset();
    }
    // Another device chosen meanwhile has its own answer.
    if (!self || m_equipmentBox->chosenId() != ekipmanId) {
        // With device 7 picked and then device 9, a late answer for 7 finds 9 chosen and ends
        // here, whatever order the two reads finish in.
        co_return;
    }
    m_match = match;
    refreshWarning();
}

void ServisTalebiEditor::refreshEquipment()
{
    m_equipmentBox->offer(m_equipment, &Ekipman::name);
    m_equipmentBox->setVisible(m_equipmentBox->hasEntries());
    // The free text stands in for registered equipment, so it shows only while none is chosen.
    // Hiding does not clear it: the text is back when the equipment is unpicked, and build() reads
    // it in both cases.
    const bool device = !m_equipmentBox->chosenId();
    m_device->setVisible(device);
    m_deviceHint->setVisible(device);
}

void ServisTalebiEditor::refreshWarning()
{
    // The sentence names the day of the repair, so a match without a completion time shows no
    // warning.
    if (m_match && m_match->tamamlanmaTs) {
        const QString date = TurkishFormat::formatLongDateMs(*m_match->tamamlanmaTs);
        m_warning->setText(QStringLiteral("Dikkat: Bu ekipman ") + date +
                           QStringLiteral(" tarihinde de tamir edilmiş — tekrar arıza olabilir."));
        m_warning->show();
    } else {
        m_warning->hide();
    }
}

void ServisTalebiEditor::refreshPlanned()
{
    m_plannedValue->setText(m_planned ? TurkishFormat::formatLongDateTime(*m_planned)
                                      : QStringLiteral("Belirtilmedi"));
    m_plannedClear->setVisible(m_planned.has_value());
}

void ServisTalebiEditor::pickPlanlanma()
{
    const std::optional<QDateTime> chosen =
        askDialog<VisitPickerDialog>(this, &VisitPickerDialog::chosen, m_planned);
    // A cancelled dialog keeps the planned visit as it was and leaves the form's dirty state
    // alone.
    if (!chosen) {
        return;
    }
    m_planned = chosen;
    markDirty();
    refreshPlanned();
}

// Redraws both tag rows from m_tags, with each preset in exactly one of them. With the tags "VIP"
// and "Acele", the upper row offers "Garanti" and "Tekrar Arıza" and the lower one shows "VIP" and
// "Acele" for removal.
void ServisTalebiEditor::refreshTags()
{
    const QColor primary = AppTheme::current().scheme.primary;
    clearLayout(m_presetTags->layout());
    for (const QString& preset : kPresetTags) {
        if (m_tags.contains(preset)) {
            continue;
        }
        auto* chip = variantButton(QStringLiteral("presetTag_") + preset, QStringLiteral("chip"),
                                   m_presetTags, preset,
                                   MaterialIcons::icon(QStringLiteral("add"), primary, 16));
        connect(chip, &QPushButton::clicked, this, [this, preset] { etiketEkle(preset); });
        m_presetTags->layout()->addWidget(chip);
    }
    clearLayout(m_currentTags->layout());
    for (qsizetype i = 0; i < m_tags.size(); ++i) {
        auto* chip = variantButton(
            QStringLiteral("tagChip"), QStringLiteral("chip"), m_currentTags, m_tags[i],
            MaterialIcons::icon(QStringLiteral("close"), palette().text().color(), 14));
        // A button draws its icon before the text; the reversed direction puts the cross behind
        // it.
        chip->setLayoutDirection(Qt::RightToLeft);
        // The captured index holds only until m_tags changes. Each change therefore has to rebuild
        // the chips through refreshTags(), or a click would remove the wrong tag or run past the
        // end.
        connect(chip, &QPushButton::clicked, this, [this, i] {
            m_tags.removeAt(i);
            markDirty();
            refreshTags();
        });
        m_currentTags->layout()->addWidget(chip);
    }
}

// Adds a preset's text when one is given, else the typed one. Blank tags and repeats are ignored,
// and a repeat typed by hand stays in its field. The comparison is case-sensitive, so "vip" can
// stand beside "VIP".
void ServisTalebiEditor::etiketEkle(const std::optional<QString>& text)
{
    const QString tag = text.value_or(m_customTag->text()).trimmed();
    if (tag.isEmpty() || m_tags.contains(tag)) {
        return;
    }
    m_tags.append(tag);
    // A preset chip leaves the typed tag in its field.
    if (!text) {
        m_customTag->clear();
    }
    markDirty();
    refreshTags();
}

// Unlike a tag, an item may repeat a text already in the list. It starts unticked.
void ServisTalebiEditor::maddeEkle()
{
    const QString text = m_newItem->text().trimmed();
    if (text.isEmpty()) {
        return;
    }
    m_checklist.append(ChecklistItem(text, false));
    m_newItem->clear();
    markDirty();
    refreshChecklist();
}

void ServisTalebiEditor::sablonUygula(const ServisChecklistSablonu& sablon)
{
    m_checklist = ServisService::withTemplateItems(m_checklist, sablon.maddeler);
    // A copy, since `sablon` may refer into m_templates, which loadTemplates() replaces. Only the
    // last applied template is kept, for the line under the box; build() does not store it.
    m_applied = sablon;
    markDirty();
    refreshChecklist();
    refreshTemplateInfo();
}

// Rebuilds the rows from m_checklist. The box icon only shows the state, so an item can be removed
// here but not ticked.
void ServisTalebiEditor::refreshChecklist()
{
    clearLayout(m_items);
    const AppThemeData& theme = AppTheme::current();
    for (qsizetype i = 0; i < m_checklist.size(); ++i) {
        const ChecklistItem& item = m_checklist[i];
        auto* row = new QWidget(m_form);
        row->setObjectName(QStringLiteral("checklistRow"));
        auto* line = edgeRow(row);
        line->addWidget(iconOnlyLabel(
            item.done ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"),
            item.done ? theme.scheme.primary : theme.scheme.onSurfaceVariant, 20, row));
        auto* text = namedLabel(QStringLiteral("checklistText"), row, item.text);
        line->addWidget(text, 1);
        QToolButton* remove = headToolButton(QStringLiteral("removeItem"), QStringLiteral("close"),
                                             {}, row, theme.scheme.onSurface, 18);
        // As with the tags, the index is valid only because each change to m_checklist redraws all
        // rows.
        connect(remove, &QToolButton::clicked, this, [this, i] {
            m_checklist.removeAt(i);
            markDirty();
            refreshChecklist();
        });
        line->addWidget(remove);
        m_items->addWidget(row);
    }
}

// Shows the duration and price the applied template brings, each only when it is set: 45 minutes
// without a price gives "Tahmini süre: 45 dk" with no separator. With neither, the label is
// hidden.
void ServisTalebiEditor::refreshTemplateInfo()
{
    QStringList parts;
    if (m_applied && m_applied->tahminiSureDk) {
        parts.append(QStringLiteral("Tahmini süre: ") + QString::number(*m_applied->tahminiSureDk) +
                     QStringLiteral(" dk"));
    }
    if (m_applied && m_applied->onerilenFiyat) {
        parts.append(QStringLiteral("Önerilen fiyat: ") +
                     TurkishFormat::formatMoney(*m_applied->onerilenFiyat));
    }
    m_templateInfo->setText(parts.join(QStringLiteral("  ·  ")));
    m_templateInfo->setVisible(!parts.isEmpty());
}

void ServisTalebiEditor::openTemplates()
{
    // Only the templates are read again on return. A full load() would run fillForm() and replace
    // what the user has typed with the stored texts.
    pushThenReload(this, new ChecklistSablonlariScreen, [this] { loadTemplates(); });
}

QCoro::Task<> ServisTalebiEditor::loadTemplates()
{
    const QPointer<QWidget> self(this);
    const std::optional<QList<ServisChecklistSablonu>> templates =
        co_await awaitValue(self, ServiceOperations::checklistTemplates());
    // A failed read keeps the templates already offered.
    if (!templates) {
        co_return;
    }
    m_templates = *templates;
    refreshTemplateBox();
}

// The entries follow the order of m_templates, because the box's slot uses the chosen index to
// look up the template. The two must be changed together.
void ServisTalebiEditor::refreshTemplateBox()
{
    m_templateBox->clear();
    for (const ServisChecklistSablonu& sablon : m_templates) {
        m_templateBox->addItem(sablonLabel(sablon));
    }
    m_templateBox->setCurrentIndex(-1);
    m_templateBox->setVisible(!m_templates.isEmpty());
}

ServisTalebi ServisTalebiEditor::build() const
{
    // A new request, also one started from another, takes nothing but the form's content.
    const qint64 customerId = m_customer->chosenId().value_or(0);
    // An edit starts from a copy of the stored request, so fields the form does not show keep
    // their values. The 0 for a missing customer is not meant to be stored, as validate() refuses
    // a form without one.
    ServisTalebi talep = m_talebi ? *m_talebi : ServisTalebi(customerId);
    talep.customerId = customerId;
    talep.ekipmanId = m_equipmentBox->chosenId();
    talep.cihazAciklama = m_device->text().trimmed();
    talep.sikayet = m_complaint->toPlainText().trimmed();
    talep.oncelik = m_oncelik;
    talep.checklist = m_checklist;
    talep.etiketler = m_tags;
    talep.teknisyenId = m_technician->chosenId();
    // The explicit optional gives both branches a common type; a plain number and nullopt have
    // none.
    talep.planlanmaTs = m_planned ? std::optional(m_planned->toMSecsSinceEpoch()) : std::nullopt;
    talep.note = m_note->toPlainText().trimmed();
    return talep;
}

bool ServisTalebiEditor::validate()
{
    // Until the form is filled its fields are blank, and saving them would empty the stored
    // complaint, device text and note.
    if (m_loading) {
        return false;
    }
    if (!m_customer->chosenId()) {
        return FormErrors::refuse(this, QStringLiteral("Müşteri seçimi gerekli."), {m_customer});
    }
    return true;
}

QCoro::Task<bool> ServisTalebiEditor::write()
{
    // build() runs at once, so the stored content is that of the moment of saving. m_talebi goes
    // along as the request the edit began from, empty for a new one.
    return storeTelling(ServiceOperations::saveRequest(m_talebi, build()),
                        [this](const ServisTalebi&) { emit saved(); });
}
