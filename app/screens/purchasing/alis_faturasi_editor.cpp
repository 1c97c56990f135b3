#include "screens/purchasing/alis_faturasi_editor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "operations/purchasing_operations.h"
#include "providers/app_state.h"
#include "screens/purchasing/alis_faturasi_kalemleri_screen.h"
#include "screens/purchasing/purchasing_form.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "utils/validators.h"
#include "widgets/form_errors.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"
#include "widgets/page_stack.h"
#include "widgets/save_button.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/unsaved_changes_guard.h"

AlisFaturasiEditor::AlisFaturasiEditor(AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_date(Clock::now())
{
    setObjectName(QStringLiteral("alisFaturasiEditor"));
    m_guard = UnsavedChangesGuard::fillPage(this);
    m_saveTop = new QPushButton(QStringLiteral("Kaydet"), m_guard->child());
    m_saveTop->setObjectName(QStringLiteral("alisFaturaSave"));
    m_saveTop->setProperty("variant", QStringLiteral("text"));
    connect(m_saveTop, &QPushButton::clicked, this, [this] { save(); });
    QWidget* page = m_guard->addScrollingForm(QStringLiteral("Yeni Alış Faturası"), m_saveTop);
    auto* column = static_cast<QVBoxLayout*>(page->layout());

    m_supplier = PurchasingForm::addChoice(column, page, QStringLiteral("Tedarikçi *"),
                                           "alisFaturaSupplier");
    m_supplier->offer(PurchasingForm::suppliers(m_state), &Employee::fullName);
    connect(m_supplier, &QComboBox::currentIndexChanged, this,
            &AlisFaturasiEditor::updateSaveEnabled);

    m_project = PurchasingForm::addChoice(column, page, QStringLiteral("İlgili Proje (opsiyonel)"),
                                          "alisFaturaProject");
    m_project->setNoneText(QStringLiteral("—"));

    m_waybillBox = new QWidget(page);
    auto* waybillColumn = new QVBoxLayout(m_waybillBox);
    waybillColumn->setContentsMargins(0, 0, 0, 0);
    m_waybill = PurchasingForm::addChoice(waybillColumn, m_waybillBox,
                                          QStringLiteral("İlgili İrsaliye (opsiyonel)"),
                                          "alisFaturaWaybill");
    m_waybill->setNoneText(QStringLiteral("—"));
    m_waybillBox->hide();
    column->addWidget(m_waybillBox);

    m_number = PurchasingForm::addLine(column, page, QStringLiteral("Fatura No (opsiyonel)"),
                                       "alisFaturaNo");
    m_amount = MoneyField::addLabelled(column, page, QStringLiteral("Tutar *"),
                                       QStringLiteral("alisFaturaAmount"));
    m_amountError = PurchasingForm::addError(column, page, "alisFaturaAmountError");

    m_dateCard = PurchasingForm::addCard(column, page, QStringLiteral("calendar_today"),
                                         "alisFaturaDateCard");
    connect(m_dateCard, &QPushButton::clicked, this, &AlisFaturasiEditor::pickDate);
    auto* dueRow = new QHBoxLayout;
    m_dueCard =
        PurchasingForm::addCard(dueRow, page, QStringLiteral("event_busy"), "alisFaturaDueCard");
    connect(m_dueCard, &QPushButton::clicked, this, &AlisFaturasiEditor::pickDueDate);
    m_dueClear = PurchasingForm::addClearButton(dueRow, page, "alisFaturaDueClear");
    connect(m_dueClear, &QToolButton::clicked, this, [this] {
        m_dueDate.reset();
        showDates();
    });
    column->addLayout(dueRow);

    m_note =
        PurchasingForm::addNote(column, page, QStringLiteral("Not (opsiyonel)"), "alisFaturaNote");
    column->addStretch();

    // Only typing counts as a change; choices and dates do not.
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{m_number, m_amount}) {
        connect(field, &QLineEdit::textEdited, m_guard, [this] { m_guard->setDirty(true); });
    }
    connect(m_note, &QPlainTextEdit::textChanged, m_guard, [this] { m_guard->setDirty(true); });
    showDates();
    updateSaveEnabled();
    QTimer::singleShot(0, this, [this] { loadRefs(); });
}

QCoro::Task<> AlisFaturasiEditor::loadRefs()
{
    const QPointer<QWidget> self(this);
    AlisFaturasiOperations::EditorChoices choices;
    try {
        choices = co_await AlisFaturasiOperations::editorChoices();
    } catch (...) {
        if (self) {
            m_choicesRead = true;
            SnackBar::show(this, QStringLiteral("Projeler ve irsaliyeler okunamadı: ") +
                                     friendlyError(std::current_exception()));
        }
        co_return;
    }
    if (!isStillShown(self)) {
        co_return;
    }
    m_project->offer(choices.projects, &Project::name);
    m_waybill->offer(choices.waybills, [](const Irsaliye& waybill) {
        return waybill.irsaliyeNo.isEmpty()
                   ? TurkishFormat::formatShortDate(
                         QDateTime::fromMSecsSinceEpoch(waybill.date).date())
                   : waybill.irsaliyeNo;
    });
    m_waybillBox->setVisible(m_waybill->hasEntries());
    m_choicesRead = true;
}

void AlisFaturasiEditor::pickDate()
{
    const QPointer<QWidget> self(this);
    const std::optional<QDate> picked = PurchasingForm::pickDay(this, m_date.date());
    if (picked && isStillShown(self)) {
        m_date = picked->startOfDay();
        showDates();
    }
}

void AlisFaturasiEditor::pickDueDate()
{
    const QPointer<QWidget> self(this);
    const std::optional<QDate> picked =
        PurchasingForm::pickDay(this, m_dueDate.value_or(m_date.date()));
    if (picked && isStillShown(self)) {
        m_dueDate = *picked;
        showDates();
    }
}

void AlisFaturasiEditor::showDates()
{
    m_dateCard->setText(QStringLiteral("Fatura tarihi: ") +
                        TurkishFormat::formatShortDate(m_date.date()));
    m_dueCard->setText(m_dueDate
                           ? QStringLiteral("Vade: ") + TurkishFormat::formatShortDate(*m_dueDate)
                           : QStringLiteral("Ödeme vadesi seç (opsiyonel)"));
    m_dueClear->setVisible(m_dueDate.has_value());
}

void AlisFaturasiEditor::updateSaveEnabled()
{
    m_saveTop->setEnabled(!m_saving && m_supplier->chosenId());
}

AlisFaturasi AlisFaturasiEditor::record(double amount) const
{
    AlisFaturasi fatura(m_supplier->chosenId().value_or(0), amount, m_date.toMSecsSinceEpoch());
    fatura.projectId = m_project->chosenId();
    fatura.irsaliyeId = m_waybill->chosenId();
    fatura.faturaNo = m_number->text().trimmed();
    if (m_dueDate) {
        fatura.dueDate = m_dueDate->startOfDay().toMSecsSinceEpoch();
    }
    fatura.note = m_note->toPlainText().trimmed();
    fatura.createdAt = Clock::nowMs();
    return fatura;
}

QCoro::Task<> AlisFaturasiEditor::save()
{
    if (m_saving || !m_supplier->chosenId()) {
        co_return;
    }
    const Validators::AmountReading typed = m_amount->reading();
    if (typed.message) {
        PurchasingForm::showError(m_amountError, *typed.message);
        FormErrors::revealFirst({m_amount});
        co_return;
    }
    PurchasingForm::showError(m_amountError, {});
    const QPointer<QWidget> self(this);
    QList<QPushButton*> saveButtons;
    saveButtons.append(m_saveTop);
    m_saving = true;
    const std::optional<AlisFaturasi> stored = co_await saveShowingProgress(
        this, saveButtons, AlisFaturasiOperations::save(record(Money::lira(*typed.kurus))));
    if (!self) {
        co_return;
    }
    m_saving = false;
    updateSaveEnabled();
    if (!stored) {
        co_return;
    }
    emit saved(*stored);
    m_guard->setDirty(false);
    auto* lines = new AlisFaturasiKalemleriScreen(*stored);
    // Leaving the lines leaves the editor too.
    connect(lines, &QObject::destroyed, this,
            [this] { QTimer::singleShot(0, this, [this] { m_guard->closePage(); }); });
    PageStack::pushOver(this, lines);
}
