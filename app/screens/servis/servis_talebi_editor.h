#pragma once

#include <QDateTime>
#include <QList>

#include <optional>

#include <QCoroTask>

#include "models/ekipman.h"
#include "models/employee.h"
#include "models/servis_checklist_sablonu.h"
#include "models/servis_talebi.h"
#include "widgets/editor_page.h"

class LinkChoice;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// Opens or changes a service request on this machine's database: customer with a registered
// piece of equipment or a free device text, complaint, priority, technician, planned visit,
// note, tags and a checklist filled from templates. Warns when the equipment was repaired in
// the last 30 days. Given `kaynak`, a new request starts from that one's content.
class ServisTalebiEditor : public EditorPage {
    Q_OBJECT
public:
    ServisTalebiEditor(std::optional<ServisTalebi> talebi, std::optional<ServisTalebi> kaynak,
                       QWidget* parent = nullptr);

    // True until the form is filled; stays true when the load failed.
    bool isLoading() const { return m_loading && !m_loadFailed; }
    const QList<ChecklistItem>& checklist() const { return m_checklist; }
    const QStringList& tags() const { return m_tags; }
    const std::optional<ServisTalebi>& repeatMatch() const { return m_match; }

    void sablonUygula(const ServisChecklistSablonu& sablon);
    void etiketEkle(const std::optional<QString>& text = std::nullopt);
    void maddeEkle();

signals:
    // After a successful save, before the page closes.
    void saved();

protected:
    bool validate() override;
    QCoro::Task<bool> write() override;

private:
    QCoro::Task<> load();
    void fillForm();
    QCoro::Task<> onCustomerChanged(std::optional<qint64> customerId);
    void onEquipmentChanged();
    QCoro::Task<> checkRepeatFailure(qint64 ekipmanId);
    void pickPlanlanma();
    void openTemplates();
    QCoro::Task<> loadTemplates();
    void refreshTemplateBox();
    void refreshEquipment();
    void refreshWarning();
    void refreshPlanned();
    void refreshTags();
    void refreshChecklist();
    void refreshTemplateInfo();
    void markDirty();
    ServisTalebi build() const;

    std::optional<ServisTalebi> m_talebi;
    std::optional<ServisTalebi> m_kaynak;
    QList<Employee> m_people;
    QList<Ekipman> m_equipment;
    QList<ServisChecklistSablonu> m_templates;
    QList<ChecklistItem> m_checklist;
    QStringList m_tags;
    ServisOnceligi m_oncelik = ServisOnceligi::normal;
    std::optional<QDateTime> m_planned;
    std::optional<ServisTalebi> m_match;
    std::optional<ServisChecklistSablonu> m_applied;
    bool m_loading = true;
    bool m_loadFailed = false;
    // While the form is filled from the stored values, its signals mark nothing dirty.
    bool m_filling = false;

    QWidget* m_form;
    LinkChoice* m_customer;
    LinkChoice* m_equipmentBox;
    QLabel* m_warning;
    QLineEdit* m_device;
    QLabel* m_deviceHint;
    QPlainTextEdit* m_complaint;
    QButtonGroup* m_priority;
    LinkChoice* m_technician;
    QLabel* m_plannedValue;
    QToolButton* m_plannedClear;
    QPlainTextEdit* m_note;
    QWidget* m_presetTags;
    QWidget* m_currentTags;
    QLineEdit* m_customTag;
    QComboBox* m_templateBox;
    QLabel* m_templateInfo;
    QLineEdit* m_newItem;
    QVBoxLayout* m_items;
};
