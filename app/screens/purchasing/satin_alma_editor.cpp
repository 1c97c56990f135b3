/*
 * Builds the form for a purchase request, fills it from a stored request if there is one, and
 * turns it back into a record. The constructor lays out the fields, fills them, sets the status,
 * then arms the unsaved-changes guard and starts loadRefs(). Suppliers come straight from
 * AppState, while materials, projects and invoices arrive later through that read. validate()
 * marks refused input under its field, and write() stores what record() collects and announces the
 * result.
 */
#include "screens/purchasing/satin_alma_editor.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

#include "operations/purchasing_operations.h"
#include "providers/app_state.h"
#include "screens/purchasing/purchasing_form.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "utils/validators.h"
#include "widgets/choice_chips.h"
#include "widgets/choice_unread.h"
#include "widgets/flow_layout.h"
#include "widgets/form_dialog.h"
#include "widgets/form_errors.h"
#include "widgets/money_field.h"
#include "widgets/unsaved_changes_guard.h"
#include "widgets/write_feedback.h"
#include "widgets/labelled_field.h"

// An empty `talep` means a new request. m_talep then stays empty, and the title, the starting
// status and the creation time all follow from that.
SatinAlmaEditor::SatinAlmaEditor(AppState& state, std::optional<SatinAlmaTalebi> talep,
                                 QWidget* parent)
    : EditorPage(QStringLiteral("satinAlmaEditor"), parent), m_talep(std::move(talep))
{
    QVBoxLayout* column = buildForm(
        {.title = m_talep ? QStringLiteral("Talebi Düzenle") : QStringLiteral("Yeni Talep"),
         .barSaveName = QStringLiteral("satinAlmaSave")});
    QWidget* page = formPage();

    auto* chipBox = new QWidget(page);
    auto* chips = new FlowLayout(chipBox, 0, 8, 8);
    // Chip ids are the numeric values of SatinAlmaDurumu. The label callback, the click handler
    // and setDurum() all cast between the two, so they have to keep agreeing.
    m_chips = ::addChoiceChips(
        chips, chipBox, kSatinAlmaDurumuCount,
        [](int id) { return satinAlmaDurumuLabel(static_cast<SatinAlmaDurumu>(id)); },
        QStringLiteral("satinAlmaDurum_"));
    connect(m_chips, &QButtonGroup::idClicked, this,
            [this](int id) { setDurum(static_cast<SatinAlmaDurumu>(id)); });
    column->addWidget(chipBox);

    m_name = addLabelledLine(column, page, QStringLiteral("Malzeme/İhtiyaç *"), "satinAlmaName");
    m_name->setPlaceholderText(QStringLiteral("ör. 8mm İnşaat Demiri"));
    m_nameError = PurchasingForm::addError(column, page, "satinAlmaNameError");

    // The box stays hidden until loadRefs() knows whether there is a material to offer; the
    // invoice box further down works the same way.
    std::tie(m_materialBox, m_material) = PurchasingForm::addBoxedOptional(
        column, page, QStringLiteral("Stok/Malzeme kaydı (opsiyonel)"), "satinAlmaMaterial");

    auto* row = new QHBoxLayout;
    auto* quantityColumn = new QVBoxLayout;
    auto* unitColumn = new QVBoxLayout;
    m_quantity =
        addLabelledLine(quantityColumn, page, QStringLiteral("Miktar"), "satinAlmaQuantity");
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_quantityError = PurchasingForm::addError(quantityColumn, page, "satinAlmaQuantityError");
    // The stretch keeps both fields at the top of the row when the quantity's message makes one
    // column taller than the other.
    quantityColumn->addStretch();
    m_unit = addLabelledLine(unitColumn, page, QStringLiteral("Birim"), "satinAlmaUnit");
    m_unit->setPlaceholderText(QStringLiteral("kg, torba, adet"));
    unitColumn->addStretch();
    row->addLayout(quantityColumn, 1);
    row->addLayout(unitColumn, 1);
    column->addLayout(row);

    m_supplier = addOptionalChoice(column, page, QStringLiteral("Tedarikçi (opsiyonel)"),
                                   "satinAlmaSupplier");
    offerPersons(m_supplier, state, &PurchasingForm::isSupplier);

    m_price = MoneyField::addLabelled(
        column, page, QStringLiteral("Birim Fiyat (opsiyonel)"), QStringLiteral("satinAlmaPrice"),
        {Validators::AmountSign::NotNegative, true, QStringLiteral("Geçerli bir fiyat girin")});
    m_price->setUnitPrice(true);
    m_priceError = PurchasingForm::addError(column, page, "satinAlmaPriceError");

    m_project = addOptionalChoice(column, page, QStringLiteral("İlgili Proje (opsiyonel)"),
                                  "satinAlmaProject");

    DayRow::Spec delivery = PurchasingForm::dayCard(
        "satinAlmaDeliveryCard", QStringLiteral("event"), QStringLiteral("Teslim: "));
    // These settings go on top of the shared card because the delivery day is optional: it needs a
    // text for no day and a way to remove a chosen one.
    delivery.emptyText = QStringLiteral("Beklenen teslim tarihi (opsiyonel)");
    delivery.clear = DayRow::Clear::crossWhenSet;
    delivery.clearName = QStringLiteral("satinAlmaDeliveryClear");
    m_delivery = addDayRow(column, std::move(delivery));

    std::tie(m_invoiceBox, m_invoice) = PurchasingForm::addBoxedOptional(
        column, page, QStringLiteral("İlgili Alış Faturası (opsiyonel)"), "satinAlmaInvoice");

    m_requestedBy = addLabelledLine(column, page, QStringLiteral("Talep eden (opsiyonel)"),
                                    "satinAlmaRequestedBy");
    // Two lines high.
    m_note = addLabelledTextBox(column, QStringLiteral("Not (opsiyonel)"),
                                QStringLiteral("satinAlmaNote"), 2, 24);
    finishForm();

    // Filled from the request first; only the user's typing counts as a change from here on.
    if (m_talep) {
        m_name->setText(m_talep->malzemeAdi);
        m_quantity->setText(TurkishFormat::fieldText(m_talep->miktar));
        m_unit->setText(m_talep->birim);
        // A request without a price shows an empty field rather than 0, so the missing price is
        // not turned into a typed one.
        m_price->setText(m_talep->unitPrice ? TurkishFormat::fieldText(*m_talep->unitPrice)
                                            : QString());
        m_requestedBy->setText(m_talep->requestedBy);
        m_note->setPlainText(m_talep->note);
        // Only the ids of these three links are at hand here; the entries with their names come
        // with loadRefs(), started at the end of the constructor.
        m_material->setStored(m_talep->malzemeId);
        m_project->setStored(m_talep->projectId);
        m_invoice->setStored(m_talep->alisFaturasiId);
        // A supplier who is no supplier any more keeps the request's link under their name.
        m_supplier->setStored(m_talep->supplierId, state.employees(), &Employee::fullName);
        m_delivery->setValue(m_talep->expectedDeliveryDate);
    }
    // Called for new requests as well, so m_durum has a value and a chip is checked before
    // anything can be saved.
    setDurum(m_talep ? m_talep->durum : SatinAlmaDurumu::talep);
    armGuardOnTyping({m_name, m_quantity, m_unit, m_price, m_requestedBy, m_note});
    m_name->setFocus();
    // The task is not awaited: the constructor returns while the choices may still be on their
    // way, and the form can already be typed in.
    loadRefs();
}

bool SatinAlmaEditor::isChanged() const
{
    return guard()->isDirty();
}

// Each choice is paired with the text for the case that its entries could not be read. The
// callback gets a null pointer in that case and then offers nothing.
QCoro::Task<> SatinAlmaEditor::loadRefs()
{
    return readChoices<SatinAlmaOperations::EditorChoices>(
        SatinAlmaOperations::editorChoices(),
        {{m_material, kMaterialsUnread},
         {m_project, kProjectsUnread},
         {m_invoice, kDocumentsUnread}},
        [this](const SatinAlmaOperations::EditorChoices* choices) {
            if (choices) {
                m_material->offer(choices->materials, &StokMalzeme::name);
                m_project->offer(choices->projects, &Project::name);
                m_invoice->offer(choices->invoices, [](const AlisFaturasi& invoice) {
                    return PurchasingForm::numberOrDay(invoice.faturaNo, invoice.date);
                });
            }
            // After a failed read both boxes are shown, so the choices inside can be seen even
            // without entries. After a successful one, a box appears only if it has something to
            // offer: with three invoices and no materials, the invoice box shows and the material
            // box stays hidden.
            m_materialBox->setVisible(!choices || m_material->hasEntries());
            m_invoiceBox->setVisible(!choices || m_invoice->hasEntries());
        });
}

// Reached both from a chip click and from the constructor. Checking the chip here does not come
// back as another call, because QButtonGroup::idClicked follows clicks and not setChecked().
void SatinAlmaEditor::setDurum(SatinAlmaDurumu durum)
{
    m_durum = durum;
    if (QAbstractButton* chip = m_chips->button(static_cast<int>(durum))) {
        chip->setChecked(true);
    }
}

// Reads the stored moment in local time and drops the time of day.
std::optional<QDate> SatinAlmaEditor::deliveryDay() const
{
    if (const std::optional<qint64> ms = m_delivery->value()) {
        return QDateTime::fromMSecsSinceEpoch(*ms).date();
    }
    return std::nullopt;
}

// Stores the day as its first local moment. startOfDay() also copes with days on which a clock
// change skips midnight.
void SatinAlmaEditor::setDeliveryDay(std::optional<QDate> day)
{
    m_delivery->setValue(day ? std::optional<qint64>(day->startOfDay().toMSecsSinceEpoch())
                             : std::nullopt);
}

bool SatinAlmaEditor::validate()
{
    const bool noName = m_name->text().trimmed().isEmpty();
    const QString quantityText = m_quantity->text().trimmed();
    // A typed number that does not read is refused rather than stored as 0 or none.
    const bool badQuantity = !quantityText.isEmpty() && !TurkishFormat::parseAmount(quantityText);
    // Only the message is looked at: none means that the price can be taken, including an optional
    // one left blank.
    const std::optional<QString> badPrice = m_price->reading().message;
    // All three messages are set on each call, not just the first refusal, so the user sees every
    // problem at once and an empty text replaces what an earlier try left behind.
    FormDialog::showRefusal(m_nameError,
                            noName ? QStringLiteral("Malzeme/ihtiyaç gerekli.") : QString());
    FormDialog::showRefusal(m_quantityError,
                            badQuantity ? QStringLiteral("Geçerli bir miktar girin") : QString());
    FormDialog::showRefusal(m_priceError, badPrice.value_or(QString()));
    // A null stands for a field that passed. The order follows the form from top to bottom, so
    // with a missing name and a bad price the name comes first.
    FormErrors::revealFirst({noName ? m_name : nullptr, badQuantity ? m_quantity : nullptr,
                             badPrice ? m_price : nullptr});
    return !noName && !badQuantity && !badPrice;
}

// Starting from the stored request keeps the values that have no field here, such as its creation
// time; only a new request is stamped with the current time.
SatinAlmaTalebi SatinAlmaEditor::record() const
{
    SatinAlmaTalebi talep = m_talep.value_or(SatinAlmaTalebi());
    if (!m_talep) {
        talep.createdAt = Clock::nowMs();
    }
    talep.malzemeAdi = m_name->text().trimmed();
    talep.malzemeId = m_material->chosenId();
    // A blank quantity passes validate() and is stored as 0.
    talep.miktar = typedNumberOrZero(m_quantity);
    talep.birim = m_unit->text().trimmed();
    talep.projectId = m_project->chosenId();
    talep.durum = m_durum;
    talep.supplierId = m_supplier->chosenId();
    talep.unitPrice = m_price->kurus() ? std::optional<double>(m_price->amount()) : std::nullopt;
    // Going through a QDate brings the value to the start of its local day, so a stored 5 March
    // 14:30 is written back as the beginning of 5 March.
    const std::optional<QDate> delivery = deliveryDay();
    talep.expectedDeliveryDate =
        delivery ? std::optional<qint64>(delivery->startOfDay().toMSecsSinceEpoch()) : std::nullopt;
    talep.alisFaturasiId = m_invoice->chosenId();
    talep.requestedBy = m_requestedBy->text().trimmed();
    talep.note = m_note->toPlainText().trimmed();
    return talep;
}

QCoro::Task<bool> SatinAlmaEditor::write()
{
    // record() is evaluated before the save begins, so typing while it runs does not change what
    // is stored. The signal carries the record passed to the callback, not the form's own copy.
    return storeTelling(SatinAlmaOperations::save(record()),
                        [this](const SatinAlmaTalebi& stored) { emit saved(stored); });
}
