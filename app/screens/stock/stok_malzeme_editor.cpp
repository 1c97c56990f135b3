/*
 * Edits a stored material, or a new one when m_malzeme is empty, perhaps starting from a scanned
 * barcode. The constructor builds the fields, fills them and only then arms the guard against
 * unsaved changes. On saving, validate() judges the texts, record() turns them into a StokMalzeme,
 * and write() stores it and passes the stored record on through `saved`. record() reads an
 * unusable number as 0, so it relies on validate() having refused such text first.
 */
#include "screens/stock/stok_malzeme_editor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "operations/stock_operations.h"
#include "screens/stock/barcode_scan_screen.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/validators.h"
#include "widgets/form_errors.h"
#include "widgets/labelled_field.h"
#include "widgets/money_field.h"
#include "widgets/stok_format.h"
#include "widgets/unsaved_changes_guard.h"

StokMalzemeEditor::StokMalzemeEditor(std::optional<StokMalzeme> malzeme,
                                     const QString& initialBarkod, QWidget* parent)
    : EditorPage(QStringLiteral("stokMalzemeEditor"), parent), m_malzeme(std::move(malzeme))
{
    const auto& scheme = AppTheme::current().scheme;
    QVBoxLayout* column = buildForm(
        {.title = m_malzeme ? QStringLiteral("Malzemeyi Düzenle") : QStringLiteral("Yeni Malzeme"),
         .barSaveName = QStringLiteral("stokSaveTop"),
         .footSave = true,
         .footSaveName = QStringLiteral("stokSave"),
         .footSaveIcon = false});
    QWidget* page = formPage();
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
    // Marks the field as a unit price, as the movement dialog does for its cost.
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

    m_note = addLabelledText(column, page, QStringLiteral("Not (opsiyonel)"), "stokNote", 3);
    column->addSpacing(12);
    finishForm();

    if (m_malzeme) {
        m_name->setText(m_malzeme->name);
        m_unit->setText(m_malzeme->unit);
        m_critical->setText(StokFormat::editorNumber(m_malzeme->criticalLevel));
        m_salePrice->setText(StokFormat::editorNumber(m_malzeme->salePrice));
        m_barkod->setText(m_malzeme->barkod);
        m_note->setPlainText(m_malzeme->note);
    } else {
        // Only a new material takes the given barcode; when a stored one is edited, initialBarkod
        // is ignored.
        m_barkod->setText(initialBarkod);
    }
    // Comes after the filling above, so that stored values and a prefilled barcode are not taken
    // for the user's own changes. A new input must join this list, or typing in it would not arm
    // the guard.
    armGuardOnTyping({m_name, m_unit, m_critical, m_salePrice, m_barkod, m_note});
    setFocusProxy(m_name);
    m_name->setFocus();
}

QLineEdit* StokMalzemeEditor::addField(QWidget* page, const char* objectName, const QString& label,
                                       const QString& hint, QLineEdit* field)
{
    // The cast is unchecked: `page` must carry a QVBoxLayout, as the form page does. Fields appear
    // in the order of the calls.
    auto* column = static_cast<QVBoxLayout*>(page->layout());
    column->addWidget(new QLabel(label, page));
    // A caller may hand in a special line edit, as the sale price does with its MoneyField;
    // otherwise a plain one is made.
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
    // The record is built anew, so what has no input here must be carried over by hand. Without
    // the id the edit would no longer name the stored material, and createdAt and costPrice would
    // be lost. A further model field without an input belongs in this block too.
    if (m_malzeme) {
        material.id = m_malzeme->id;
        material.createdAt = m_malzeme->createdAt;
        material.costPrice = m_malzeme->costPrice;
    }
    material.unit = m_unit->text().trimmed();
    material.criticalLevel = typedNumberOrZero(m_critical);
    material.salePrice = m_salePrice->amount();
    material.note = m_note->toPlainText().trimmed();
    material.barkod = m_barkod->text().trimmed();
    return material;
}

bool StokMalzemeEditor::validate()
{
    if (m_name->text().trimmed().isEmpty()) {
        return FormErrors::refuse(this, QStringLiteral("Malzeme adı gerekli."), {m_name});
    }
    // A typed text that is no number is said, never stored as 0; the form keeps it.
    const std::pair<QLineEdit*, std::optional<QString>> checks[] = {
        {m_critical, Validators::validateOptionalAmount(m_critical->text(), kCriticalMessage)},
        {m_salePrice, m_salePrice->reading().message}};
    // Stops at the first failure, so one message is shown at a time: the name first, then the
    // critical level, then the sale price. Both numbers may stay empty.
    for (const auto& [field, message] : checks) {
        if (message) {
            return FormErrors::refuse(this, *message, {field});
        }
    }
    return true;
}

QCoro::Task<bool> StokMalzemeEditor::write()
{
    // Listeners get the record that the save handed back, not the one built from the fields.
    return storeTelling(StockOperations::save(record()),
                        [this](const StokMalzeme& stored) { emit saved(stored); });
}

void StokMalzemeEditor::scanBarkod()
{
    const QPointer<QLineEdit> field(m_barkod);
    BarcodeScanScreen::open(this, QStringLiteral("Barkod Okut"),
                            [this, field](const QString& code) {
                                // The field is watched because the code arrives queued, after the
                                // scan page has closed, and the editor's widgets may be gone by
                                // then.
                                if (field) {
                                    field->setText(code);
                                    // setText() does not count as typing for a QLineEdit
                                    // (textEdited stays silent), so the change is reported to the
                                    // guard by hand.
                                    guard()->setDirty(true);
                                }
                            });
}
