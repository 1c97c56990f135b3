#include "screens/projects/project_money_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/project_money_rules.h"
#include "screens/projects/project_dialog_parts.h"
#include "theme/app_theme.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "utils/validators.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"

namespace {

using ProjectDialogParts::addLine;
using ProjectDialogParts::addMessage;
using ProjectDialogParts::showMessage;

}  // namespace

ButceKalemiDialog::ButceKalemiDialog(const std::optional<ProjeButceKalemi>& existing,
                                     QList<StokMalzeme> materials, QWidget* parent)
    : CutCornerDialog(parent),
      m_line(existing.value_or(ProjeButceKalemi())),
      m_materials(std::move(materials))
{
    setObjectName(QStringLiteral("butceKalemiDialog"));
    auto* column = ProjectDialogParts::column(
        this, existing ? QStringLiteral("Malzeme Düzenle") : QStringLiteral("Malzeme Ekle"));
    m_material = ProjectDialogParts::addStockChoice(column, this, QStringLiteral("butceMaterial"),
                                                    m_materials, m_line.stokMalzemeId);
    m_description = addLine(column, this, "butceDescription", QStringLiteral("Açıklama"),
                            existing ? existing->description : QString());
    auto* row = new QHBoxLayout;
    auto* quantityColumn = new QVBoxLayout;
    auto* unitColumn = new QVBoxLayout;
    m_quantity = addLine(quantityColumn, this, "butceQuantity", QStringLiteral("Miktar"),
                         existing ? TurkishFormat::fieldText(existing->miktar) : QString());
    m_unit = addLine(unitColumn, this, "butceUnit", QStringLiteral("Birim"),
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
    m_error = addMessage(column, this, "butceUnitCostError", true);
    if (m_material) {
        // Connected after the first choice, so that opening a line keeps its own texts.
        connect(m_material, &QComboBox::currentIndexChanged, this, &ButceKalemiDialog::pick);
    }
    addAnswerRow(column, QStringLiteral("Kaydet"), "butceSave");
    m_description->setFocus();
}

void ButceKalemiDialog::pick()
{
    ProjectDialogParts::fillFromMaterial(recordWithId(m_materials, m_material->chosenId()),
                                         m_description, m_unit, m_unitCost);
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
    auto* column = ProjectDialogParts::column(this, title);
    column->addWidget(new QLabel(QStringLiteral("Yüzde"), this));
    auto* row = new QHBoxLayout;
    m_field = new QLineEdit(current ? ProjectMoneyRules::plainNumber(*current) : QString(), this);
    m_field->setObjectName(QStringLiteral("yuzdeField"));
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    row->addWidget(m_field, 1);
    row->addWidget(new QLabel(QStringLiteral("%"), this));
    column->addLayout(row);
    m_error = addMessage(column, this, "yuzdeFieldError", true);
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
    auto* column = ProjectDialogParts::column(this, title);
    m_field = addLine(column, this, "gunField", QStringLiteral("Gün"), QString::number(current));
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    m_error = addMessage(column, this, "gunFieldError", true);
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
    : CutCornerDialog(parent), m_projectId(projectId), m_hakedisler(std::move(hakedisler))
{
    setObjectName(QStringLiteral("faturaDialog"));
    auto* column = ProjectDialogParts::column(this, QStringLiteral("Fatura Ekle"));
    m_amount =
        MoneyField::addTo(column, this, QStringLiteral("Tutar"), QStringLiteral("faturaAmount"));
    m_day = std::make_unique<ProjectDayButton>(this, "faturaDate");
    column->addWidget(m_day->button());
    if (!m_hakedisler.isEmpty()) {
        column->addWidget(new QLabel(QStringLiteral("İlişkili hakediş (opsiyonel)"), this));
        m_hakedis = new LinkChoice(QStringLiteral("faturaHakedis"), this);
        m_hakedis->setNoneText(QStringLiteral("—"));
        m_hakedis->offer(m_hakedisler, [](const Hakedis& hakedis) {
            return TurkishFormat::formatMoney(hakedis.amount);
        });
        column->addWidget(m_hakedis);
    }
    m_note = addLine(column, this, "faturaNote", QStringLiteral("Not (opsiyonel)"), {});
    addAnswerRow(column, QStringLiteral("Kaydet"), "faturaSave");
    m_amount->setFocus();
}

FaturaDialog::~FaturaDialog() = default;

Fatura FaturaDialog::record() const
{
    Fatura fatura(m_projectId, m_amount->amount(), m_day->dateMs());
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
    auto* column = ProjectDialogParts::column(this, QStringLiteral("Tahsilat Ekle"));
    m_amount =
        MoneyField::addTo(column, this, QStringLiteral("Tutar"), QStringLiteral("tahsilatAmount"));
    m_note = addLine(column, this, "tahsilatNote", QStringLiteral("Not (opsiyonel)"), {});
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
