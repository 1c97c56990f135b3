/*
 * Shows the firm's sector and a switch for each module in FeatureRegistry. The constructor builds
 * the rows, and refresh() copies the stored state into them. toggle() and pickBusinessType() write
 * a change and then refresh, and the changed signal of ModuleSettingsService leads to refresh() as
 * well, so the switches also follow changes made elsewhere. The sector is read one turn of the
 * event loop later, and its card stays hidden until then.
 */
#include "screens/settings/program_management_screen.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

#include "modules/business_type.h"
#include "modules/business_type_service.h"
#include "modules/feature_registry.h"
#include "modules/module_settings_service.h"
#include "operations/client_offers.h"
#include "operations/settings_operations.h"
#include "screens/projects/proje_sablonlari_screen.h"
#include "screens/settings/business_type_dialog.h"
#include "theme/app_theme.h"
#include "widgets/confirm_question.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/settings_list.h"
#include "widgets/still_shown.h"
#include "widgets/text_column.h"
#include "widgets/variant_button.h"
#include "widgets/write_from_dialog.h"

namespace {

// The one place that forms a row's object name: the constructor names rows with it and moduleRow()
// finds them by it. The id "kasa" gives "module_kasa". Ids must fit Latin-1, since the constructor
// passes the name through toLatin1() and a changed character would make the lookup miss.
QString moduleRowName(const QString& id)
{
    return QStringLiteral("module_") + id;
}

}  // namespace

ProgramManagementScreen::ProgramManagementScreen(QWidget* parent)
    : ShellPage(QStringLiteral("Program Yönetimi"), parent)
{
    setObjectName(QStringLiteral("programManagementScreen"));
    const AppThemeData& theme = AppTheme::current();
    auto* rows = new SettingsList({0, 8, 0, 24}, 4, this);
    QWidget* content = rows->content();
    QVBoxLayout* list = rows->column();

    m_typeCard = new QWidget(content);
    m_typeCard->setObjectName(QStringLiteral("businessTypeCard"));
    auto* typeLayout = paddedRow(m_typeCard, QMargins(16, 10, 16, 10), 16);
    typeLayout->addWidget(
        iconOnlyLabel(QStringLiteral("storefront"), theme.scheme.onSurfaceVariant, 24, m_typeCard));
    QVBoxLayout* typeTexts = addTextColumn(typeLayout);
    auto* typeTitle = fontLabel(QStringLiteral("İşletme Tipi"), theme.font(15, 500), m_typeCard);
    m_typeLabel = wrappedLabel(QString(), m_typeCard, QStringLiteral("businessTypeLabel"));
    m_typeLabel->setFont(theme.font(13));
    typeTexts->addStretch();
    typeTexts->addWidget(typeTitle);
    typeTexts->addWidget(m_typeLabel);
    typeTexts->addStretch();
    auto* change = variantButton(QStringLiteral("businessTypeChange"), QStringLiteral("text"),
                                 m_typeCard, QStringLiteral("Değiştir"));
    typeLayout->addWidget(change);
    connect(change, &QPushButton::clicked, this, [this] { pickBusinessType(); });
    // Stays hidden until loadBusinessType() clears m_loading, so the text for "none chosen" is not
    // shown before the type was read.
    m_typeCard->hide();
    list->addWidget(m_typeCard);

    rows->addPageRow(
            "projectTemplatesRow", QStringLiteral("inventory_2"),
            QStringLiteral("Proje Şablonları"),
            QStringLiteral("Sektöre göre gruplu, yeniden kullanılabilir malzeme listeleri"),
            [] { return new ProjeSablonlariScreen; })
        ->setVisible(ClientOffers::offers(QStringLiteral("projeSablonlari")));

    auto* hint = wrappedLabel(
        QStringLiteral("Kullanmak istemediğin modülleri kapatabilirsin — verisi silinmez, sadece "
                       "menülerden gizlenir. İstediğin zaman tekrar açabilirsin."),
        content, QStringLiteral("modulesHint"));
    hint->setContentsMargins(16, 12, 16, 8);
    hint->setStyleSheet(QStringLiteral("color: %1;").arg(theme.scheme.onSurfaceVariant.name()));
    list->addWidget(hint);

    for (const FeatureModule& module : FeatureRegistry::modules()) {
        // The byte array behind constData() is a temporary that lives to the end of this
        // statement, so the pointer is good for the call only.
        SettingsRow* row = rows->addRow(moduleRowName(module.id).toLatin1().constData(),
                                        QStringLiteral("extension"), module.label, {},
                                        SettingsRow::Trailing::Switch);
        // The module is captured by copy, so the handler does not depend on the registry's list or
        // the loop variable staying alive.
        connect(row, &SettingsRow::toggled, this, [this, module](bool on) { toggle(module, on); });
    }
    list->addStretch();
    body()->addWidget(rows, 1);

    // With this screen as the receiver, the connection ends when the screen is destroyed.
    connect(&ModuleSettingsService::instance(), &ModuleSettingsService::changed, this,
            &ProgramManagementScreen::refresh);
    // Sets the switches at once; m_loading is still true, so the sector card stays hidden through
    // this first call.
    refresh();
    QTimer::singleShot(0, this, &ProgramManagementScreen::loadBusinessType);
}

SettingsRow* ProgramManagementScreen::moduleRow(const QString& id) const
{
    return findChild<SettingsRow*>(moduleRowName(id));
}

// m_loading is kept apart from m_businessType because an empty type has two meanings: not read
// yet, or read and none chosen.
void ProgramManagementScreen::loadBusinessType()
{
    m_businessType = BusinessTypeService::current();
    m_loading = false;
    refresh();
}

// Only switching off can ask a question, and only when other modules use this one's data;
// switching on is stored straight away. With affected modules A and B, the question lists them as
// "A, B".
void ProgramManagementScreen::toggle(const FeatureModule& module, bool on)
{
    if (!on) {
        const QList<FeatureModule> affected = ModuleSettingsService::affectedIfDisabled(module.id);
        if (!affected.isEmpty()) {
            QStringList labels;
            for (const FeatureModule& other : affected) {
                labels.append(other.label);
            }
            // The screen can be destroyed while the question is open, since events are still
            // handled then. After it returns, no member may be touched before this pointer was
            // checked.
            const QPointer<QWidget> self(this);
            const bool yes = confirmQuestion(
                this, QStringLiteral("Diğer modülleri etkileyebilir"),
                module.label + QStringLiteral(" kapatılırsa ") + labels.join(QStringLiteral(", ")) +
                    QStringLiteral(" eksik veya yanıltıcı veri gösterebilir (bu modüller ") +
                    module.label +
                    QStringLiteral(" verisini de kullanıyor). Yine de kapatmak istiyor musun?"),
                QStringLiteral("Yine de kapat"));
            if (!self) {
                return;
            }
            if (!yes) {
                refresh();  // the switch stays on
                return;
            }
        }
    }
    // Announces the change to the shell and the sidebar, which refreshes this screen too.
    ModuleSettingsService::setEnabled(module.id, on);
    // Reads the stored state back, so the switch shows what isEnabled() answers and not merely
    // what was clicked.
    refresh();
}

// The new type comes from the finished write, not from a second read of BusinessTypeService.
// Without a result the card keeps the type it had.
QCoro::Task<> ProgramManagementScreen::pickBusinessType()
{
    auto* dialog = new BusinessTypeDialog(m_businessType, this);
    const std::optional<BusinessType> chosen = co_await writeFromDialog<BusinessType, BusinessType>(
        this, dialog, [dialog] { return dialog->marked(); },
        &SettingsOperations::chooseBusinessType);
    if (chosen) {
        m_businessType = chosen;
        refresh();
    }
}

// Can be called at any time and any number of times: it only reads the stored settings and the
// members and sets the widgets from them. A module without a row is skipped.
void ProgramManagementScreen::refresh()
{
    m_typeCard->setVisible(!m_loading);
    m_typeLabel->setText(m_businessType ? BusinessTypes::label(*m_businessType)
                                        : QStringLiteral("Seçilmedi — tüm modüller açık kalıyor"));
    for (const FeatureModule& module : FeatureRegistry::modules()) {
        if (SettingsRow* row = moduleRow(module.id)) {
            row->setChecked(ModuleSettingsService::isEnabled(module.id));
        }
    }
}
