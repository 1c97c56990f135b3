/*
 * Builds the dialogs that name a project template, pick one to apply, and edit its material and
 * unit-price lines. The constructors lay out the fields, and the accessors read them back when
 * asked. The line dialogs keep the record they were opened on and lay the typed values over a copy
 * of it, so values without a field, such as the id, survive an edit. In the picker the sector and
 * the template box both lead to chosen(), which decides whether the apply button is enabled.
 */
#include "screens/projects/proje_sablon_dialogs.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "modules/business_type.h"
#include "theme/app_theme.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "utils/validators.h"
#include "widgets/hint_label.h"
#include "widgets/labelled_field.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"
#include "widgets/text_colour.h"

namespace {

constexpr int kSablonWidth = 400;

}  // namespace

QComboBox* sectorCombo(QWidget* owner, const char* name, bool withAll,
                       std::optional<BusinessType> start)
{
    auto* combo = new QComboBox(owner);
    combo->setObjectName(QLatin1String(name));
    if (withAll) {
        // This entry carries no data, unlike the sectors below, and that is how sectorOf() tells
        // it apart.
        combo->addItem(QStringLiteral("Tüm Sektörler"));
    }
    for (BusinessType type : BusinessTypes::all()) {
        // The sector's name is kept as the item data, so reading the choice back does not depend
        // on the entry's position, which shifts by one when "Tüm Sektörler" comes first.
        combo->addItem(BusinessTypes::label(type), BusinessTypes::name(type));
        // An empty `start` equals no sector, so the first entry stays selected. Otherwise the
        // entry just added is the last one: the second sector after "Tüm Sektörler" makes the
        // count 3 and the index 2.
        if (start == type) {
            combo->setCurrentIndex(combo->count() - 1);
        }
    }
    return combo;
}

std::optional<BusinessType> sectorOf(const QComboBox* combo)
{
    // Goes through the name in the item data. An empty result means no sector is set, which
    // offered() takes as no restriction.
    return BusinessTypes::fromName(combo->currentData().toString());
}

ProjeSablonDialog::ProjeSablonDialog(const QString& title, const QString& name, BusinessType sector,
                                     QWidget* parent)
    : FormDialog(parent)
{
    setObjectName(QStringLiteral("projeSablonDialog"));
    // As wide as the project's other dialogs, and no wider.
    setMinimumWidth(kSablonWidth);
    setMaximumWidth(kSablonWidth);
    QVBoxLayout* column = startForm(title);
    m_name = addLine(QStringLiteral("Şablon adı"), "sablonName", name);
    column->addWidget(new QLabel(QStringLiteral("Sektör"), this));
    m_sector = sectorCombo(this, "sablonSector", false, sector);
    column->addWidget(m_sector);
    addAnswers("sablonSave");
    m_name->setFocus();
}

QString ProjeSablonDialog::name() const
{
    return m_name->text().trimmed();
}

BusinessType ProjeSablonDialog::sector() const
{
    // This box is built without "Tüm Sektörler", so the fallback matters only if the entry's name
    // cannot be matched to a sector.
    return sectorOf(m_sector).value_or(BusinessType::insaat);
}

SablondanEkleDialog::SablondanEkleDialog(QList<ProjeSablonu> templates,
                                         std::optional<BusinessType> sector, QWidget* parent)
    : FormDialog(parent), m_templates(std::move(templates))
{
    setObjectName(QStringLiteral("sablondanEkleDialog"));
    setMinimumWidth(kSablonWidth);
    setMaximumWidth(kSablonWidth);
    QVBoxLayout* column = startForm(QStringLiteral("Şablondan Ekle"));
    column->addWidget(new QLabel(QStringLiteral("Sektör"), this));
    m_sector = sectorCombo(this, "uygulaSector", true, sector);
    column->addWidget(m_sector);
    m_none =
        namedLabel(QStringLiteral("noTemplates"), this, QStringLiteral("Bu sektörde şablon yok."));
    setTextColour(m_none, AppTheme::current().scheme.onSurfaceVariant);
    column->addWidget(m_none);
    m_templateLabel = new QLabel(QStringLiteral("Şablon"), this);
    column->addWidget(m_templateLabel);
    m_template = new QComboBox(this);
    m_template->setObjectName(QStringLiteral("uygulaTemplate"));
    // Shown while the index is -1, that is, until a template is picked.
    m_template->setPlaceholderText(QStringLiteral("Şablon"));
    column->addWidget(m_template);
    m_apply = addAnswers("uygulaApply", QStringLiteral("Uygula"));
    // Connected after the sector box is filled and the other widgets exist, because showOffered()
    // touches the template box, both labels and the button.
    connect(m_sector, &QComboBox::currentIndexChanged, this, [this] { showOffered(); });
    connect(m_template, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means nothing is selected and leaves m_chosenId alone; dropping a choice
        // is left to showOffered().
        if (index >= 0) {
            m_chosenId = m_template->itemData(index).toLongLong();
        }
        m_apply->setEnabled(chosen().has_value());
    });
    // The starting sector was set before the signals were connected, so the first fill has to be
    // asked for here.
    showOffered();
}

QList<ProjeSablonu> SablondanEkleDialog::offered() const
{
    // Keeps the order in which the templates were handed in; without a sector the whole list is
    // offered.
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
    // Without this check, a template that has no id would equal the empty m_chosenId and pass for
    // the chosen one.
    if (!m_chosenId) {
        return std::nullopt;
    }
    // Searches the offered templates rather than m_templates, so a choice outside the current
    // sector counts as none.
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
    // Clearing and refilling the box moves its current index. With signals on, the handler could
    // take such a move for the user's choice and overwrite m_chosenId before it is compared below.
    const QSignalBlocker quiet(m_template);
    m_template->clear();
    // Finds the choice again at its new place: a template that was fourth among all sectors and is
    // second in its own gets index 1. If it is not offered, -1 leaves the box without a selection.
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
    // The blocked signals also kept the handler from updating the button, so it is set here once
    // the box is filled.
    m_apply->setEnabled(chosen().has_value());
}

SablonKalemiDialog::SablonKalemiDialog(const std::optional<ProjeSablonKalemi>& existing,
                                       QList<StokMalzeme> materials, QWidget* parent)
    : SablonKalemiDialog(existing, existing.has_value(), std::move(materials), parent)
{}

SablonKalemiDialog::SablonKalemiDialog(const std::optional<ProjeSablonKalemi>& existing,
                                       bool editing, QList<StokMalzeme> materials, QWidget* parent)
    : MaterialLineDialog(
          lineOf(existing), std::move(materials),
          {"sablonKalemStock", "sablonKalemDescription", "sablonKalemQuantity", "sablonKalemUnit",
           "sablonKalemCost", "sablonKalemError", "sablonKalemSave"},
          {Validators::AmountSign::Any, true}, parent, editing),
      m_line(existing.value_or(ProjeSablonKalemi()))
{
    setObjectName(QStringLiteral("sablonKalemiDialog"));
    setMaximumWidth(kSablonWidth);
}

ProjeSablonKalemi SablonKalemiDialog::record() const
{
    // Lays the typed fields over the held line, so its id and template stay with it.
    return typedInto(m_line);
}

SablonPozKalemiDialog::SablonPozKalemiDialog(const std::optional<ProjeSablonPozKalemi>& existing,
                                             QWidget* parent)
    : SablonPozKalemiDialog(existing, existing.has_value(), parent)
{}

SablonPozKalemiDialog::SablonPozKalemiDialog(const std::optional<ProjeSablonPozKalemi>& existing,
                                             bool editing, QWidget* parent)
    : FormDialog(parent), m_line(existing.value_or(ProjeSablonPozKalemi()))
{
    setObjectName(QStringLiteral("sablonPozKalemiDialog"));
    setMinimumWidth(kSablonWidth);
    setMaximumWidth(kSablonWidth);
    startForm(editing ? QStringLiteral("Poz Kalemi Düzenle") : QStringLiteral("Poz Kalemi Ekle"));
    m_kod = addLine(QStringLiteral("Poz kodu (opsiyonel, ör. KL 255)"), "sablonPozKod",
                    existing ? existing->kod : QString());
    m_description = addLine(QStringLiteral("Açıklama"), "sablonPozDescription",
                            existing ? existing->description : QString());
    const Pair pair = addPair();
    m_quantity = addLine(
        QStringLiteral("Sözleşme Miktarı"), "sablonPozQuantity",
        existing ? TurkishFormat::fieldText(existing->contractQuantity) : QString(), pair.left);
    m_unit = addLine(QStringLiteral("Birim"), "sablonPozUnit",
                     existing ? existing->unit : QString(), pair.right);
    // A template's unit price: empty is 0, any sign is taken, no number is refused rather than
    // stored as 0; the typed decimals are kept for the line to round once.
    m_price = addMoney(QStringLiteral("Birim Fiyat"), "sablonPozPrice",
                       {Validators::AmountSign::Any, true});
    m_price->setUnitPrice(true);
    if (existing) {
        m_price->setAmount(existing->unitPrice);
    }
    m_error = addMessage("sablonPozError");
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    addAnswers("sablonPozSave");
    m_kod->setFocus();
}

ProjeSablonPozKalemi SablonPozKalemiDialog::record() const
{
    // Starts from the held line and replaces the five typed fields. check() judges this same
    // record, so what is tested is what the caller receives.
    ProjeSablonPozKalemi line = m_line;
    line.kod = m_kod->text().trimmed();
    line.description = m_description->text().trimmed();
    line.unit = m_unit->text().trimmed();
    line.contractQuantity = typedNumberOrZero(m_quantity);
    line.unitPrice = m_price->amount();
    return line;
}

void SablonPozKalemiDialog::check()
{
    const ProjeSablonPozKalemi line = record();
    const bool noDescription = line.description.isEmpty();
    // Written as "not above 0" so that a quantity that is not a number is refused as well, which a
    // test for "0 or less" would let through. When both values are missing, the description is the
    // field pointed at.
    if (!refuseIf(noDescription || !(line.contractQuantity > 0),
                  noDescription ? m_description : m_quantity, m_error,
                  QStringLiteral("Açıklama ve miktar gerekli"))) {
        return;
    }
    // A line whose amount no longer fits a kuruş-exact column is refused with its price.
    const std::optional<QString> refusal = m_price->reading().message;
    // The price's own message comes first. If the price reads well but quantity times price is too
    // large, there is no such message and the text of the field's rule is used.
    refuseIf(refusal.has_value() || !Money::lineFits(line.contractQuantity, line.unitPrice),
             m_price, m_error, refusal.value_or(m_price->rule().message));
}
