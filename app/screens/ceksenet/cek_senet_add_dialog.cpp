/*
 * Collects a new cheque or note and turns the fields into a CekSenet through record(); storing it
 * is left to the caller. The direction decides both the person label and which persons are
 * offered, so a change of direction passes through setYon and fillPersons and ends in syncSave.
 * The save button follows whether a person is chosen, and accept() holds to the same rule.
 */
#include "screens/ceksenet/cek_senet_add_dialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "services/cek_senet_list.h"
#include "utils/clock.h"
#include "widgets/hint_label.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"
#include "widgets/persons_unread.h"

CekSenetAddDialog::CekSenetAddDialog(QList<Employee> persons, QWidget* parent)
    : FormDialog(parent), m_persons(std::move(persons))
{
    setObjectName(QStringLiteral("cekSenetAddDialog"));
    setMinimumWidth(400);
    QVBoxLayout* column = startForm(QStringLiteral("Yeni Çek/Senet"), "dialogTitle", Look::Compact);

    // The chip ids are cast straight to CekSenetYon, so they have to match its values; the same
    // goes for the kind chips below and CekSenetTuru.
    QButtonGroup* yon =
        addChips({{QStringLiteral("Alınan (müşteriden)"), QStringLiteral("cekYonAlinan"), 0},
                  {QStringLiteral("Verilen (tedarikçiye)"), QStringLiteral("cekYonVerilen"), 1}},
                 0);
    connect(yon, &QButtonGroup::idClicked, this,
            [this](int id) { setYon(static_cast<CekSenetYon>(id)); });
    QButtonGroup* tur = addChips({{QStringLiteral("Çek"), QStringLiteral("cekTurCek"), 0},
                                  {QStringLiteral("Senet"), QStringLiteral("cekTurSenet"), 1}},
                                 0);
    // The kind affects no other field, so it is only remembered until record() reads it.
    connect(tur, &QButtonGroup::idClicked, this,
            [this](int id) { m_tur = static_cast<CekSenetTuru>(id); });

    m_personLabel = namedLabel(QStringLiteral("cekPersonLabel"), this);
    column->addWidget(m_personLabel);
    m_person = new LinkChoice(QStringLiteral("cekPerson"), this);
    column->addWidget(m_person);
    connect(m_person, &QComboBox::currentIndexChanged, this, &CekSenetAddDialog::syncSave);

    m_amount =
        MoneyField::addTo(column, this, QStringLiteral("Tutar *"), QStringLiteral("cekAmount"));

    m_due = addDayRow(
        {.name = QStringLiteral("cekDue"), .label = QStringLiteral("Vade: "), .slim = true},
        column);
    // Opened on 1 March at 10:00, the preset is 31 March at 10:00, as long as no clock change
    // falls in between.
    m_due->setValue(Clock::nowMs() + kDefaultDueMs);

    m_bank = addLine(QStringLiteral("Banka/çek no (opsiyonel)"), "cekBank");
    m_note = addLine(QStringLiteral("Not (opsiyonel)"), "cekNote");

    m_save = addAnswers("cekSave");
    // Runs last because it sets the label, fills the person list and updates the save button,
    // which all have to exist by then.
    setYon(CekSenetYon::alinan);
}

void CekSenetAddDialog::setYon(CekSenetYon yon)
{
    m_yon = yon;
    m_personLabel->setText(yon == CekSenetYon::alinan ? QStringLiteral("Müşteri *")
                                                      : QStringLiteral("Tedarikçi *"));
    fillPersons();
}

void CekSenetAddDialog::setPersonsUnread(const std::optional<QString>& reason)
{
    // Kept in a member because the list is filled again at each change of direction and has to
    // give the reason again.
    m_personsUnread = reason;
    fillPersons();
}

void CekSenetAddDialog::fillPersons()
{
    // A person of the other direction is no choice here: the choice is cleared.
    m_person->offer(CekSenetList::peopleFor(m_persons, m_yon), &Employee::fullName);
    // Why "Kaydet" stays off: no one chosen, no one to choose, or the persons not read.
    promptPersonChoice(m_person,
                       m_yon == CekSenetYon::alinan ? QStringLiteral("Kayıtlı müşteri yok")
                                                    : QStringLiteral("Kayıtlı tedarikçi yok"),
                       m_personsUnread);
    // Called directly because the combo signals only when its index changes, and a refill may
    // leave the index as it was.
    syncSave();
}

void CekSenetAddDialog::syncSave()
{
    // The combo is connected before the button is made, so a signal during construction can find
    // m_save still null.
    if (m_save) {
        m_save->setEnabled(personId().has_value());
    }
}

std::optional<qint64> CekSenetAddDialog::personId() const
{
    return m_person->chosenId();
}

void CekSenetAddDialog::accept()
{
    // The disabled button covers only clicks; a call that reaches accept() some other way without
    // a person is dropped here and the dialog stays open.
    if (personId()) {
        FormDialog::accept();
    }
}

void CekSenetAddDialog::check()
{
    checkMoney(m_amount);
}

CekSenet CekSenetAddDialog::record() const
{
    // Without a person the paper gets the id 0, so callers ask personId() before they use the
    // record.
    CekSenet paper(m_yon, m_tur, personId().value_or(0), m_amount->amount(),
                   m_due->value().value_or(0), m_bank->text().trimmed(), m_note->text().trimmed());
    paper.status = CekSenetDurumu::portfoyde;
    return paper;
}
