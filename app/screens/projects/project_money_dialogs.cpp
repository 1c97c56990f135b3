#include "screens/projects/project_money_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/project_money_rules.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/clock.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "utils/validators.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"

namespace {

QVBoxLayout* dialogColumn(CutCornerDialog* dialog, const QString& titleText)
{
    dialog->setWindowTitle(titleText);
    dialog->setMinimumWidth(400);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 20, 24, 16);
    auto* title = new QLabel(titleText, dialog);
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setFont(AppTheme::current().titleLarge());
    column->addWidget(title);
    return column;
}

QLineEdit* labelledField(QBoxLayout* into, QWidget* owner, const char* name, const QString& label,
                         const QString& text)
{
    into->addWidget(new QLabel(label, owner));
    auto* field = new QLineEdit(text, owner);
    field->setObjectName(QLatin1String(name));
    into->addWidget(field);
    return field;
}

QLabel* messageLabel(QBoxLayout* into, QWidget* owner, const char* name)
{
    auto* label = new QLabel(owner);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px;").arg(AppTheme::current().scheme.error.name()));
    label->hide();
    into->addWidget(label);
    return label;
}

void showMessage(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

QString dayText(const QDate& day)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(day, QStringLiteral("dd MMM yyyy"));
}

const QDate kFirstPickable(2015, 1, 1);
const QDate kLastPickable(2100, 1, 1);

}  // namespace

ButceKalemiDialog::ButceKalemiDialog(const std::optional<ProjeButceKalemi>& existing,
                                     QList<StokMalzeme> materials, QWidget* parent)
    : CutCornerDialog(parent),
      m_line(existing.value_or(ProjeButceKalemi())),
      m_materials(std::move(materials))
{
    setObjectName(QStringLiteral("butceKalemiDialog"));
    auto* column = dialogColumn(
        this, existing ? QStringLiteral("Malzeme Düzenle") : QStringLiteral("Malzeme Ekle"));
    std::stable_sort(m_materials.begin(), m_materials.end(),
                     [](const StokMalzeme& a, const StokMalzeme& b) { return a.name < b.name; });
    if (!m_materials.isEmpty()) {
        column->addWidget(new QLabel(QStringLiteral("Stoktan seç (opsiyonel)"), this));
        m_material = new LinkChoice(QStringLiteral("butceMaterial"), this);
        m_material->setNoneText(QStringLiteral("— elle gir —"));
        m_material->offer(m_materials, &StokMalzeme::name);
        m_material->setStored(m_line.stokMalzemeId);
        column->addWidget(m_material);
    }
    m_description = labelledField(column, this, "butceDescription", QStringLiteral("Açıklama"),
                                  existing ? existing->description : QString());
    auto* row = new QHBoxLayout;
    auto* quantityColumn = new QVBoxLayout;
    auto* unitColumn = new QVBoxLayout;
    m_quantity = labelledField(quantityColumn, this, "butceQuantity", QStringLiteral("Miktar"),
                               existing ? TurkishFormat::fieldText(existing->miktar) : QString());
    m_unit = labelledField(unitColumn, this, "butceUnit", QStringLiteral("Birim"),
                           existing ? existing->unit : QString());
    row->addLayout(quantityColumn, 1);
    row->addLayout(unitColumn, 1);
    column->addLayout(row);
    m_unitCost = MoneyField::addLabelled(column, this, QStringLiteral("Birim Maliyet"),
                                         QStringLiteral("butceUnitCost"),
                                         {Validators::AmountSign::NotNegative, true});
    m_unitCost->setUnitPrice(true);
    if (existing) {
        m_unitCost->setAmount(existing->birimMaliyet);
    }
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_error = messageLabel(column, this, "butceUnitCostError");
    if (m_material) {
        // Connected after the first choice, so that opening a line keeps its own texts.
        connect(m_material, &QComboBox::currentIndexChanged, this, &ButceKalemiDialog::pick);
    }
    addAnswerRow(column, QStringLiteral("Kaydet"), "butceSave");
    m_description->setFocus();
}

void ButceKalemiDialog::pick()
{
    const StokMalzeme* material = recordWithId(m_materials, m_material->chosenId());
    if (!material) {
        return;
    }
    m_description->setText(material->name);
    m_unit->setText(material->unit);
    if (material->costPrice > 0) {
        m_unitCost->setAmount(material->costPrice);
    }
}

ProjeButceKalemi ButceKalemiDialog::record() const
{
    ProjeButceKalemi line = m_line;
    // A stored material the stock no longer lists stays the line's, and with it the line's
    // place in the other projects' reservations.
    if (m_material) {
        line.stokMalzemeId = m_material->chosenId();
    }
    line.description = m_description->text().trimmed();
    line.unit = m_unit->text().trimmed();
    line.miktar = TurkishFormat::parseAmount(m_quantity->text()).value_or(0);
    line.birimMaliyet = m_unitCost->amount();
    return line;
}

void ButceKalemiDialog::accept()
{
    const ProjeButceKalemi line = record();
    if (line.description.isEmpty() || !(line.miktar > 0)) {
        showMessage(m_error, QStringLiteral("Açıklama ve miktar gerekli"));
        return;
    }
    // A typed cost that is no number is not taken as 0 behind the user's back.
    const std::optional<QString> badCost = m_unitCost->reading().message;
    if (badCost || !Money::fits(Money::lineKurus(line.miktar, line.birimMaliyet))) {
        showMessage(m_error, badCost.value_or(MoneyField::kMessage));
        return;
    }
    CutCornerDialog::accept();
}

YuzdeDialog::YuzdeDialog(const QString& title, std::optional<double> current, QWidget* parent)
    : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("yuzdeDialog"));
    auto* column = dialogColumn(this, title);
    column->addWidget(new QLabel(QStringLiteral("Yüzde"), this));
    auto* row = new QHBoxLayout;
    m_field = new QLineEdit(current ? ProjectMoneyRules::plainNumber(*current) : QString(), this);
    m_field->setObjectName(QStringLiteral("yuzdeField"));
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    row->addWidget(m_field, 1);
    row->addWidget(new QLabel(QStringLiteral("%"), this));
    column->addLayout(row);
    m_error = messageLabel(column, this, "yuzdeFieldError");
    connect(m_field, &QLineEdit::textEdited, m_error, &QLabel::hide);
    addAnswerRow(column, QStringLiteral("Kaydet"), "yuzdeSave");
    m_field->setFocus();
}

std::optional<double> YuzdeDialog::value() const
{
    return TurkishFormat::parseAmount(m_field->text());
}

void YuzdeDialog::accept()
{
    if (!m_field->text().trimmed().isEmpty() && !value()) {
        showMessage(m_error, QStringLiteral("Geçerli bir yüzde girin"));
        return;
    }
    CutCornerDialog::accept();
}

GunSayisiDialog::GunSayisiDialog(const QString& title, qint64 current, QWidget* parent)
    : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("gunSayisiDialog"));
    auto* column = dialogColumn(this, title);
    m_field =
        labelledField(column, this, "gunField", QStringLiteral("Gün"), QString::number(current));
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    m_error = messageLabel(column, this, "gunFieldError");
    connect(m_field, &QLineEdit::textEdited, m_error, &QLabel::hide);
    addAnswerRow(column, QStringLiteral("Kaydet"), "gunSave");
    m_field->setFocus();
}

std::optional<qint64> GunSayisiDialog::value() const
{
    return Validators::readWholeNumber(m_field->text(), 1, kMostDays).value;
}

void GunSayisiDialog::accept()
{
    const Validators::WholeReading days =
        Validators::readWholeNumber(m_field->text(), 1, kMostDays);
    if (days.aboveRange) {
        showMessage(m_error, *days.message);
        return;
    }
    CutCornerDialog::accept();
}

FaturaDialog::FaturaDialog(qint64 projectId, QList<Hakedis> hakedisler, QWidget* parent)
    : CutCornerDialog(parent),
      m_projectId(projectId),
      m_hakedisler(std::move(hakedisler)),
      m_openedAt(Clock::nowMs())
{
    setObjectName(QStringLiteral("faturaDialog"));
    auto* column = dialogColumn(this, QStringLiteral("Fatura Ekle"));
    m_amount =
        MoneyField::addTo(column, this, QStringLiteral("Tutar"), QStringLiteral("faturaAmount"));
    m_dateButton = new QPushButton(this);
    m_dateButton->setObjectName(QStringLiteral("faturaDate"));
    m_dateButton->setFlat(true);
    m_dateButton->setIcon(MaterialIcons::icon(QStringLiteral("calendar_today"),
                                              AppTheme::current().scheme.primary, 20));
    m_dateButton->setStyleSheet(QStringLiteral("text-align: left; padding: 8px 0;"));
    connect(m_dateButton, &QPushButton::clicked, this, [this] {
        const QDate initial = m_day.value_or(QDateTime::fromMSecsSinceEpoch(m_openedAt).date());
        if (const std::optional<QDate> day =
                DatePickerDialog::pick(this, initial, kFirstPickable, kLastPickable)) {
            setDay(*day);
        }
    });
    column->addWidget(m_dateButton);
    showDay();
    if (!m_hakedisler.isEmpty()) {
        column->addWidget(new QLabel(QStringLiteral("İlişkili hakediş (opsiyonel)"), this));
        m_hakedis = new LinkChoice(QStringLiteral("faturaHakedis"), this);
        m_hakedis->setNoneText(QStringLiteral("—"));
        m_hakedis->offer(m_hakedisler, [](const Hakedis& hakedis) {
            return TurkishFormat::formatMoney(hakedis.amount);
        });
        column->addWidget(m_hakedis);
    }
    m_note = labelledField(column, this, "faturaNote", QStringLiteral("Not (opsiyonel)"), {});
    addAnswerRow(column, QStringLiteral("Kaydet"), "faturaSave");
    m_amount->setFocus();
}

FaturaDialog::~FaturaDialog() = default;

void FaturaDialog::setDay(const QDate& day)
{
    m_day = day;
    showDay();
}

void FaturaDialog::showDay()
{
    m_dateButton->setText(
        dayText(m_day.value_or(QDateTime::fromMSecsSinceEpoch(m_openedAt).date())));
}

Fatura FaturaDialog::record() const
{
    const qint64 date = m_day ? m_day->startOfDay().toMSecsSinceEpoch() : m_openedAt;
    Fatura fatura(m_projectId, m_amount->amount(), date);
    if (m_hakedis) {
        fatura.hakedisId = m_hakedis->chosenId();
    }
    fatura.note = m_note->text().trimmed();
    return fatura;
}

void FaturaDialog::accept()
{
    if (!m_amount->check()) {
        return;
    }
    CutCornerDialog::accept();
}

TahsilatDialog::TahsilatDialog(QList<CashBook> books, QWidget* parent)
    : CutCornerDialog(parent), m_books(std::move(books))
{
    setObjectName(QStringLiteral("tahsilatDialog"));
    auto* column = dialogColumn(this, QStringLiteral("Tahsilat Ekle"));
    m_amount =
        MoneyField::addTo(column, this, QStringLiteral("Tutar"), QStringLiteral("tahsilatAmount"));
    m_note = labelledField(column, this, "tahsilatNote", QStringLiteral("Not (opsiyonel)"), {});
    if (!m_books.isEmpty()) {
        column->addWidget(new QLabel(QStringLiteral("Tahsilatın yattığı kasa (opsiyonel)"), this));
        m_book = new LinkChoice(QStringLiteral("tahsilatBook"), this);
        m_book->setNoneText(QStringLiteral("— sadece cari, kasaya işlenmesin —"));
        m_book->offer(m_books, &CashBook::name);
        column->addWidget(m_book);
    }
    addAnswerRow(column, QStringLiteral("Kaydet"), "tahsilatSave");
    m_amount->setFocus();
}

TahsilatDialog::~TahsilatDialog() = default;

double TahsilatDialog::amount() const
{
    return m_amount->amount();
}

QString TahsilatDialog::note() const
{
    return m_note->text().trimmed();
}

std::optional<qint64> TahsilatDialog::bookId() const
{
    return m_book ? m_book->chosenId() : std::nullopt;
}

void TahsilatDialog::accept()
{
    if (!m_amount->check()) {
        return;
    }
    CutCornerDialog::accept();
}
