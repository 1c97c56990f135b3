#include "screens/stock/stok_malzeme_editor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "operations/stock_operations.h"
#include "screens/stock/barcode_scan_screen.h"
#include "screens/stock/stok_format.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "utils/validators.h"
#include "widgets/confirm_dialog.h"
#include "widgets/form_errors.h"
#include "widgets/money_field.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/unsaved_changes_guard.h"

namespace {

// A typed number, checked before saving; an empty field is 0.
double numberOf(const QLineEdit* field)
{
    return TurkishFormat::parseAmount(field->text()).value_or(0);
}

}  // namespace

StokMalzemeEditor::StokMalzemeEditor(std::optional<StokMalzeme> malzeme,
                                     const QString& initialBarkod, QWidget* parent)
    : QWidget(parent), m_malzeme(std::move(malzeme))
{
    setObjectName(QStringLiteral("stokMalzemeEditor"));
    const auto& scheme = AppTheme::current().scheme;
    m_guard = UnsavedChangesGuard::fillPage(this);
    m_saveTop = new QPushButton(QStringLiteral("Kaydet"), m_guard->child());
    m_saveTop->setObjectName(QStringLiteral("stokSaveTop"));
    m_saveTop->setProperty("variant", QStringLiteral("text"));
    QWidget* page = m_guard->addScrollingForm(
        m_malzeme ? QStringLiteral("Malzemeyi Düzenle") : QStringLiteral("Yeni Malzeme"),
        m_saveTop);
    auto* column = static_cast<QVBoxLayout*>(page->layout());
    column->setSpacing(6);

    m_name = addField(page, "stokName", QStringLiteral("Malzeme adı *"),
                      QStringLiteral("ör. Çimento, 8mm İnşaat Demiri"));
    m_name->addAction(MaterialIcons::icon(QStringLiteral("inventory_2"), scheme.onSurfaceVariant),
                      QLineEdit::LeadingPosition);
    m_unit = addField(page, "stokUnit", QStringLiteral("Birim (opsiyonel)"),
                      QStringLiteral("ör. torba, kg, m³, adet"));
    m_critical = addField(page, "stokCritical", QStringLiteral("Kritik seviye (opsiyonel)"),
                          QStringLiteral("Bu miktarın altına düşünce Bugün brifingi uyarır"));
    m_critical->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_salePrice = new MoneyField(
        QString(), {Validators::AmountSign::NotNegative, true, kSalePriceMessage}, page);
    m_salePrice->setUnitPrice(true);
    addField(page, "stokSalePrice", QStringLiteral("Satış fiyatı (opsiyonel)"),
             QStringLiteral("Hızlı Satış'ta bu malzeme sepete eklenince önerilir"), m_salePrice);
    m_barkod = addField(page, "stokBarkod", QStringLiteral("Barkod (opsiyonel)"),
                        QStringLiteral("Ürün barkodu — okutmak için kamera ikonuna dokun"));
    QAction* scan = m_barkod->addAction(
        MaterialIcons::icon(QStringLiteral("qr_code_scanner"), scheme.onSurfaceVariant),
        QLineEdit::TrailingPosition);
    scan->setObjectName(QStringLiteral("stokScanBarkod"));
    scan->setToolTip(QStringLiteral("Barkod Okut"));
    connect(scan, &QAction::triggered, this, &StokMalzemeEditor::scanBarkod);

    column->addWidget(new QLabel(QStringLiteral("Not (opsiyonel)"), page));
    m_note = new QPlainTextEdit(page);
    m_note->setObjectName(QStringLiteral("stokNote"));
    m_note->setFixedHeight(m_note->fontMetrics().lineSpacing() * 3 + 16);
    column->addWidget(m_note);

    m_save = new QPushButton(QStringLiteral("Kaydet"), page);
    m_save->setObjectName(QStringLiteral("stokSave"));
    m_save->setProperty("variant", QStringLiteral("filled"));
    m_save->setMinimumHeight(44);
    column->addSpacing(12);
    column->addWidget(m_save);
    column->addStretch();

    if (m_malzeme) {
        m_name->setText(m_malzeme->name);
        m_unit->setText(m_malzeme->unit);
        m_critical->setText(StokFormat::editorNumber(m_malzeme->criticalLevel));
        m_salePrice->setText(StokFormat::editorNumber(m_malzeme->salePrice));
        m_barkod->setText(m_malzeme->barkod);
        m_note->setPlainText(m_malzeme->note);
    } else {
        m_barkod->setText(initialBarkod);
    }

    // The first edit of any field makes leaving ask.
    const auto changed = [this] { m_guard->setDirty(true); };
    for (QLineEdit* field :
         std::initializer_list<QLineEdit*>{m_name, m_unit, m_critical, m_salePrice, m_barkod}) {
        connect(field, &QLineEdit::textEdited, this, changed);
    }
    connect(m_note, &QPlainTextEdit::textChanged, this, changed);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_saveTop, &QPushButton::clicked, this, [this] { save(); });
    setFocusProxy(m_name);
    m_name->setFocus();
}

QLineEdit* StokMalzemeEditor::addField(QWidget* page, const char* objectName, const QString& label,
                                       const QString& hint, QLineEdit* field)
{
    auto* column = static_cast<QVBoxLayout*>(page->layout());
    column->addWidget(new QLabel(label, page));
    if (!field) {
        field = new QLineEdit(page);
    }
    field->setObjectName(QString::fromLatin1(objectName));
    field->setPlaceholderText(hint);
    field->setToolTip(hint);
    field->setMinimumHeight(40);
    column->addWidget(field);
    column->addSpacing(6);
    return field;
}

StokMalzeme StokMalzemeEditor::record() const
{
    StokMalzeme material(m_name->text().trimmed());
    if (m_malzeme) {
        material.id = m_malzeme->id;
        material.createdAt = m_malzeme->createdAt;
        material.costPrice = m_malzeme->costPrice;
    }
    material.unit = m_unit->text().trimmed();
    material.criticalLevel = numberOf(m_critical);
    material.salePrice = m_salePrice->amount();
    material.note = m_note->toPlainText().trimmed();
    material.barkod = m_barkod->text().trimmed();
    return material;
}

QCoro::Task<> StokMalzemeEditor::save()
{
    if (m_saving) {
        co_return;
    }
    if (m_name->text().trimmed().isEmpty()) {
        SnackBar::show(this, QStringLiteral("Malzeme adı gerekli."));
        FormErrors::revealFirst({m_name});
        co_return;
    }
    // A typed text that is no number is said, never stored as 0; the form keeps it.
    const std::pair<QLineEdit*, std::optional<QString>> checks[] = {
        {m_critical, Validators::validateOptionalAmount(m_critical->text(), kCriticalMessage)},
        {m_salePrice, m_salePrice->reading().message}};
    for (const auto& [field, message] : checks) {
        if (message) {
            SnackBar::show(this, *message);
            FormErrors::revealFirst({field});
            co_return;
        }
    }
    setSaving(true);
    StokMalzeme material = record();
    const QPointer<QWidget> self(this);
    try {
        material = co_await StockOperations::save(material);
    } catch (...) {
        if (self) {
            setSaving(false);
            SnackBar::show(this, friendlyError(std::current_exception()));
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    setSaving(false);
    emit saved(material);
    m_guard->closePage();
}

void StokMalzemeEditor::scanBarkod()
{
    const QPointer<QLineEdit> field(m_barkod);
    BarcodeScanScreen::open(this, QStringLiteral("Barkod Okut"),
                            [this, field](const QString& code) {
                                if (field) {
                                    field->setText(code);
                                    m_guard->setDirty(true);
                                }
                            });
}

void StokMalzemeEditor::setSaving(bool saving)
{
    m_saving = saving;
    for (QPushButton* button : {m_save, m_saveTop}) {
        button->setText(saving ? QStringLiteral("Kaydediliyor...") : QStringLiteral("Kaydet"));
        button->setEnabled(!saving);
    }
}
