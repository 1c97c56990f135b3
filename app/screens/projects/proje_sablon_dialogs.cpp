#include "screens/projects/proje_sablon_dialogs.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "modules/business_type.h"
#include "screens/projects/project_dialog_parts.h"
#include "theme/app_theme.h"
#include "utils/turkish_format.h"
#include "utils/validators.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"

namespace {

// As wide as the project's other dialogs, and no wider.
QVBoxLayout* sablonColumn(CutCornerDialog* dialog, const QString& titleText)
{
    dialog->setMaximumWidth(400);
    return ProjectDialogParts::column(dialog, titleText);
}

}  // namespace

QComboBox* sectorCombo(QWidget* owner, const char* name, bool withAll,
                       std::optional<BusinessType> start)
{
    auto* combo = new QComboBox(owner);
    combo->setObjectName(QLatin1String(name));
    if (withAll) {
        combo->addItem(QStringLiteral("Tüm Sektörler"));
    }
    for (BusinessType type : BusinessTypes::all()) {
        combo->addItem(BusinessTypes::label(type), BusinessTypes::name(type));
        if (start == type) {
            combo->setCurrentIndex(combo->count() - 1);
        }
    }
    return combo;
}

std::optional<BusinessType> sectorOf(const QComboBox* combo)
{
    return BusinessTypes::fromName(combo->currentData().toString());
}

ProjeSablonDialog::ProjeSablonDialog(const QString& title, const QString& name, BusinessType sector,
                                     QWidget* parent)
    : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("projeSablonDialog"));
    auto* column = sablonColumn(this, title);
    column->addWidget(new QLabel(QStringLiteral("Şablon adı"), this));
    m_name = new QLineEdit(name, this);
    m_name->setObjectName(QStringLiteral("sablonName"));
    column->addWidget(m_name);
    column->addWidget(new QLabel(QStringLiteral("Sektör"), this));
    m_sector = sectorCombo(this, "sablonSector", false, sector);
    column->addWidget(m_sector);
    addAnswerRow(column, QStringLiteral("Kaydet"), "sablonSave");
    m_name->setFocus();
}

QString ProjeSablonDialog::name() const
{
    return m_name->text().trimmed();
}

BusinessType ProjeSablonDialog::sector() const
{
    return sectorOf(m_sector).value_or(BusinessType::insaat);
}

SablondanEkleDialog::SablondanEkleDialog(QList<ProjeSablonu> templates,
                                         std::optional<BusinessType> sector, QWidget* parent)
    : CutCornerDialog(parent), m_templates(std::move(templates))
{
    setObjectName(QStringLiteral("sablondanEkleDialog"));
    auto* column = sablonColumn(this, QStringLiteral("Şablondan Ekle"));
    column->addWidget(new QLabel(QStringLiteral("Sektör"), this));
    m_sector = sectorCombo(this, "uygulaSector", true, sector);
    column->addWidget(m_sector);
    m_none = new QLabel(QStringLiteral("Bu sektörde şablon yok."), this);
    m_none->setObjectName(QStringLiteral("noTemplates"));
    m_none->setStyleSheet(
        QStringLiteral("color: %1;").arg(AppTheme::current().scheme.onSurfaceVariant.name()));
    column->addWidget(m_none);
    m_templateLabel = new QLabel(QStringLiteral("Şablon"), this);
    column->addWidget(m_templateLabel);
    m_template = new QComboBox(this);
    m_template->setObjectName(QStringLiteral("uygulaTemplate"));
    m_template->setPlaceholderText(QStringLiteral("Şablon"));
    column->addWidget(m_template);
    addAnswerRow(column, QStringLiteral("Uygula"), "uygulaApply");
    m_apply = findChild<QPushButton*>(QStringLiteral("uygulaApply"));
    connect(m_sector, &QComboBox::currentIndexChanged, this, [this] { showOffered(); });
    connect(m_template, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            m_chosenId = m_template->itemData(index).toLongLong();
        }
        m_apply->setEnabled(chosen().has_value());
    });
    showOffered();
}

QList<ProjeSablonu> SablondanEkleDialog::offered() const
{
    const std::optional<BusinessType> sector = sectorOf(m_sector);
    if (!sector) {
        return m_templates;
    }
    QList<ProjeSablonu> shown;
    for (const ProjeSablonu& sablon : m_templates) {
        if (sablon.businessType == *sector) {
            shown.append(sablon);
        }
    }
    return shown;
}

std::optional<ProjeSablonu> SablondanEkleDialog::chosen() const
{
    if (!m_chosenId) {
        return std::nullopt;
    }
    for (const ProjeSablonu& sablon : offered()) {
        if (sablon.id == m_chosenId) {
            return sablon;
        }
    }
    return std::nullopt;
}

void SablondanEkleDialog::showOffered()
{
    const QList<ProjeSablonu> shown = offered();
    // A choice the new sector does not offer is dropped.
    if (!chosen()) {
        m_chosenId.reset();
    }
    const QSignalBlocker quiet(m_template);
    m_template->clear();
    int keep = -1;
    for (const ProjeSablonu& sablon : shown) {
        m_template->addItem(sablon.ad, QVariant::fromValue(sablon.id.value_or(0)));
        if (sablon.id == m_chosenId) {
            keep = m_template->count() - 1;
        }
    }
    m_template->setCurrentIndex(keep);
    m_none->setVisible(shown.isEmpty());
    m_templateLabel->setVisible(!shown.isEmpty());
    m_template->setVisible(!shown.isEmpty());
    m_apply->setEnabled(chosen().has_value());
}

namespace {

// A number field of these dialogs: empty or no number counts as 0.
double sablonNumber(const QLineEdit* field)
{
    return TurkishFormat::parseAmount(field->text()).value_or(0);
}

// A template's unit price or cost: empty is 0, any sign is taken, no number is refused rather
// than stored as 0; the typed decimals are kept for the line to round once.
MoneyField* sablonPrice(QBoxLayout* into, QWidget* owner, const QString& name, const QString& label,
                        std::optional<double> existing)
{
    auto* field =
        MoneyField::addLabelled(into, owner, label, name, {Validators::AmountSign::Any, true});
    field->setUnitPrice(true);
    if (existing) {
        field->setAmount(*existing);
    }
    return field;
}

}  // namespace

SablonKalemiDialog::SablonKalemiDialog(const std::optional<ProjeSablonKalemi>& existing,
                                       QList<StokMalzeme> materials, QWidget* parent)
    : CutCornerDialog(parent),
      m_line(existing.value_or(ProjeSablonKalemi())),
      m_materials(std::move(materials))
{
    setObjectName(QStringLiteral("sablonKalemiDialog"));
    auto* column = sablonColumn(
        this, existing ? QStringLiteral("Malzeme Düzenle") : QStringLiteral("Malzeme Ekle"));
    m_stock = ProjectDialogParts::addStockChoice(column, this, QStringLiteral("sablonKalemStock"),
                                                 m_materials, m_line.stokMalzemeId);
    m_description = ProjectDialogParts::addLine(column, this, "sablonKalemDescription",
                                                QStringLiteral("Açıklama"),
                                                existing ? existing->description : QString());
    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    m_quantity = ProjectDialogParts::addLine(
        left, this, "sablonKalemQuantity", QStringLiteral("Miktar"),
        existing ? TurkishFormat::fieldText(existing->miktar) : QString());
    m_unit = ProjectDialogParts::addLine(right, this, "sablonKalemUnit", QStringLiteral("Birim"),
                                         existing ? existing->unit : QString());
    row->addLayout(left, 1);
    row->addLayout(right, 1);
    column->addLayout(row);
    m_cost = sablonPrice(column, this, QStringLiteral("sablonKalemCost"),
                         QStringLiteral("Birim Maliyet"),
                         existing ? std::optional(existing->birimMaliyet) : std::nullopt);
    m_error = ProjectDialogParts::addMessage(column, this, "sablonKalemError");
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    if (m_stock) {
        connect(m_stock, &LinkChoice::picked, this, &SablonKalemiDialog::pickMaterial);
    }
    addAnswerRow(column, QStringLiteral("Kaydet"), "sablonKalemSave");
}

void SablonKalemiDialog::pickMaterial(std::optional<qint64> id)
{
    ProjectDialogParts::fillFromMaterial(recordWithId(m_materials, id), m_description, m_unit,
                                         m_cost);
}

ProjeSablonKalemi SablonKalemiDialog::record() const
{
    ProjeSablonKalemi line = m_line;
    if (m_stock) {
        line.stokMalzemeId = m_stock->chosenId();
    }
    line.description = m_description->text().trimmed();
    line.unit = m_unit->text().trimmed();
    line.miktar = sablonNumber(m_quantity);
    line.birimMaliyet = m_cost->amount();
    return line;
}

void SablonKalemiDialog::accept()
{
    const ProjeSablonKalemi line = record();
    if (line.description.isEmpty() || !(line.miktar > 0)) {
        ProjectDialogParts::showMessage(m_error, QStringLiteral("Açıklama ve miktar gerekli"));
        return;
    }
    if (const std::optional<QString> refusal = m_cost->reading().message) {
        ProjectDialogParts::showMessage(m_error, *refusal);
        return;
    }
    CutCornerDialog::accept();
}

SablonPozKalemiDialog::SablonPozKalemiDialog(const std::optional<ProjeSablonPozKalemi>& existing,
                                             QWidget* parent)
    : CutCornerDialog(parent), m_line(existing.value_or(ProjeSablonPozKalemi()))
{
    setObjectName(QStringLiteral("sablonPozKalemiDialog"));
    auto* column = sablonColumn(
        this, existing ? QStringLiteral("Poz Kalemi Düzenle") : QStringLiteral("Poz Kalemi Ekle"));
    m_kod = ProjectDialogParts::addLine(column, this, "sablonPozKod",
                                        QStringLiteral("Poz kodu (opsiyonel, ör. KL 255)"),
                                        existing ? existing->kod : QString());
    m_description = ProjectDialogParts::addLine(column, this, "sablonPozDescription",
                                                QStringLiteral("Açıklama"),
                                                existing ? existing->description : QString());
    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    m_quantity = ProjectDialogParts::addLine(
        left, this, "sablonPozQuantity", QStringLiteral("Sözleşme Miktarı"),
        existing ? TurkishFormat::fieldText(existing->contractQuantity) : QString());
    m_unit = ProjectDialogParts::addLine(right, this, "sablonPozUnit", QStringLiteral("Birim"),
                                         existing ? existing->unit : QString());
    row->addLayout(left, 1);
    row->addLayout(right, 1);
    column->addLayout(row);
    m_price =
        sablonPrice(column, this, QStringLiteral("sablonPozPrice"), QStringLiteral("Birim Fiyat"),
                    existing ? std::optional(existing->unitPrice) : std::nullopt);
    m_error = ProjectDialogParts::addMessage(column, this, "sablonPozError");
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    addAnswerRow(column, QStringLiteral("Kaydet"), "sablonPozSave");
    m_kod->setFocus();
}

ProjeSablonPozKalemi SablonPozKalemiDialog::record() const
{
    ProjeSablonPozKalemi line = m_line;
    line.kod = m_kod->text().trimmed();
    line.description = m_description->text().trimmed();
    line.unit = m_unit->text().trimmed();
    line.contractQuantity = sablonNumber(m_quantity);
    line.unitPrice = m_price->amount();
    return line;
}

void SablonPozKalemiDialog::accept()
{
    const ProjeSablonPozKalemi line = record();
    if (line.description.isEmpty() || !(line.contractQuantity > 0)) {
        ProjectDialogParts::showMessage(m_error, QStringLiteral("Açıklama ve miktar gerekli"));
        return;
    }
    if (const std::optional<QString> refusal = m_price->reading().message) {
        ProjectDialogParts::showMessage(m_error, *refusal);
        return;
    }
    CutCornerDialog::accept();
}
