#include "screens/irsaliye/irsaliye_editor.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "operations/irsaliye_operations.h"
#include "providers/app_state.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/link_choice.h"
#include "widgets/save_button.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/unsaved_changes_guard.h"

namespace {

const QDate kIrsaliyeFirstDay(2015, 1, 1);
const QDate kIrsaliyeLastDay(2100, 1, 1);

QString roleFor(IrsaliyeYon yon)
{
    return yon == IrsaliyeYon::alis ? QStringLiteral("tedarikci") : QStringLiteral("musteri");
}

QPlainTextEdit* twoLineField(const char* name, QWidget* page)
{
    auto* field = new QPlainTextEdit(page);
    field->setObjectName(QLatin1String(name));
    field->setTabChangesFocus(true);
    field->setFixedHeight(field->fontMetrics().lineSpacing() * 2 + 16);
    return field;
}

}  // namespace

IrsaliyeEditor::IrsaliyeEditor(AppState& state, std::optional<Irsaliye> irsaliye, QWidget* parent)
    : QWidget(parent), m_state(state), m_irsaliye(std::move(irsaliye))
{
    setObjectName(QStringLiteral("irsaliyeEditor"));
    const auto& theme = AppTheme::current();
    m_picker = [this](const QDate& initial, const QDate& first, const QDate& last) {
        return DatePickerDialog::pick(this, initial, first, last);
    };
    // Never dirty: leaving the form asks nothing.
    m_guard = UnsavedChangesGuard::fillPage(this);
    m_barSave = new QPushButton(QStringLiteral("Kaydet"), m_guard->child());
    m_barSave->setObjectName(QStringLiteral("barSaveButton"));
    m_barSave->setProperty("variant", QStringLiteral("text"));
    connect(m_barSave, &QPushButton::clicked, this, [this] { save(); });
    QWidget* page = m_guard->addScrollingForm(
        m_irsaliye ? QStringLiteral("İrsaliyeyi Düzenle") : QStringLiteral("Yeni İrsaliye"),
        m_barSave);
    auto* column = static_cast<QVBoxLayout*>(page->layout());

    auto* yonRow = new QHBoxLayout;
    auto* yonGroup = new QButtonGroup(this);
    for (const auto& [yon, label] :
         {std::pair{IrsaliyeYon::alis, QStringLiteral("Alış (tedarikçiden)")},
          std::pair{IrsaliyeYon::satis, QStringLiteral("Satış (müşteriye)")}}) {
        auto* chip = new QPushButton(label, page);
        chip->setObjectName(QStringLiteral("irsaliyeYon_") +
                            QString::number(static_cast<int>(yon)));
        chip->setCheckable(true);
        chip->setProperty("variant", QStringLiteral("chip"));
        yonGroup->addButton(chip);
        m_yonChips.insert(static_cast<int>(yon), chip);
        yonRow->addWidget(chip);
        const IrsaliyeYon chosen = yon;
        connect(chip, &QPushButton::clicked, this, [this, chosen] { chooseDirection(chosen); });
    }
    yonRow->addStretch();
    column->addLayout(yonRow);

    m_personLabel = new QLabel(page);
    m_personLabel->setObjectName(QStringLiteral("irsaliyePersonLabel"));
    column->addWidget(m_personLabel);
    m_person = new LinkChoice(QStringLiteral("irsaliyePersonChoice"), page);
    m_person->setPlaceholderText(QStringLiteral("Seçin"));
    column->addWidget(m_person);
    connect(m_person, &LinkChoice::picked, this, &IrsaliyeEditor::syncSave);

    column->addWidget(new QLabel(QStringLiteral("İlgili Proje (opsiyonel)"), page));
    m_project = new LinkChoice(QStringLiteral("irsaliyeProjectChoice"), page);
    m_project->setNoneText(QStringLiteral("—"));
    column->addWidget(m_project);

    column->addWidget(new QLabel(QStringLiteral("İrsaliye No (opsiyonel)"), page));
    m_number = new QLineEdit(page);
    m_number->setObjectName(QStringLiteral("irsaliyeNoField"));
    column->addWidget(m_number);

    m_dateRow = new QPushButton(page);
    m_dateRow->setObjectName(QStringLiteral("irsaliyeDateRow"));
    m_dateRow->setProperty("variant", QStringLiteral("text"));
    m_dateRow->setIcon(MaterialIcons::icon(QStringLiteral("calendar_today"), theme.scheme.primary));
    m_dateRow->setStyleSheet(QStringLiteral("text-align: left;"));
    connect(m_dateRow, &QPushButton::clicked, this, &IrsaliyeEditor::pickDate);
    column->addWidget(m_dateRow);

    column->addWidget(new QLabel(QStringLiteral("Ne sevk edildi (opsiyonel)"), page));
    m_icerik = twoLineField("irsaliyeIcerikField", page);
    m_icerik->setPlaceholderText(QStringLiteral("ör. 5 palet çimento, 200 metre kablo"));
    column->addWidget(m_icerik);

    column->addWidget(new QLabel(QStringLiteral("Not (opsiyonel)"), page));
    m_note = twoLineField("irsaliyeNoteField", page);
    column->addWidget(m_note);
    column->addStretch();

    if (m_irsaliye) {
        m_number->setText(m_irsaliye->irsaliyeNo);
        m_icerik->setPlainText(m_irsaliye->icerik);
        m_note->setPlainText(m_irsaliye->note);
        m_yon = m_irsaliye->yon;
        m_person->setStored(m_irsaliye->employeeId);
        m_project->setStored(m_irsaliye->projectId);
        m_date = m_irsaliye->date;
    } else {
        // A new waybill is dated now, time of day included.
        m_date = Clock::nowMs();
    }
    m_yonChips.value(static_cast<int>(m_yon))->setChecked(true);
    fillPersons();
    showDate();
    loadProjects();
}

void IrsaliyeEditor::chooseDirection(IrsaliyeYon yon)
{
    m_yon = yon;
    m_yonChips.value(static_cast<int>(yon))->setChecked(true);
    m_person->setStored(std::nullopt);
    fillPersons();
}

void IrsaliyeEditor::fillPersons()
{
    m_personLabel->setText(m_yon == IrsaliyeYon::alis ? QStringLiteral("Tedarikçi *")
                                                      : QStringLiteral("Müşteri *"));
    const QString role = roleFor(m_yon);
    QList<Employee> offered;
    for (const Employee& person : m_state.employees()) {
        if (person.role == role) {
            offered.append(person);
        }
    }
    // Plain character order, as the names are typed.
    std::sort(offered.begin(), offered.end(),
              [](const Employee& a, const Employee& b) { return a.fullName < b.fullName; });
    m_person->offer(offered, &Employee::fullName);
    // Unlike the other links, a person whose role no longer fits the direction is no choice.
    if (const std::optional<qint64> id = m_person->chosenId(); id && !m_person->isOffered(*id)) {
        m_person->setStored(std::nullopt);
    }
    syncSave();
}

std::optional<qint64> IrsaliyeEditor::personId() const
{
    return m_person->chosenId();
}

void IrsaliyeEditor::syncSave()
{
    m_barSave->setEnabled(personId().has_value() && !m_saving);
}

QCoro::Task<> IrsaliyeEditor::loadProjects()
{
    const QPointer<QWidget> self(this);
    QList<Project> projects;
    try {
        projects = co_await IrsaliyeOperations::projects();
    } catch (...) {
        // The choice keeps only "—".
        if (isStillShown(self)) {
            SnackBar::show(this, friendlyError(std::current_exception()));
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    m_project->offer(projects, &Project::name);
    m_projectsLoaded = true;
}

void IrsaliyeEditor::showDate()
{
    m_dateRow->setText(
        QStringLiteral("Tarih: ") +
        QLocale(QLocale::Turkish, QLocale::Turkey)
            .toString(QDateTime::fromMSecsSinceEpoch(m_date).date(), QStringLiteral("d MMM yyyy")));
}

void IrsaliyeEditor::pickDate()
{
    const QDate shown = QDateTime::fromMSecsSinceEpoch(m_date).date();
    const std::optional<QDate> picked =
        m_picker(std::clamp(shown, kIrsaliyeFirstDay, kIrsaliyeLastDay), kIrsaliyeFirstDay,
                 kIrsaliyeLastDay);
    if (!picked) {
        return;
    }
    m_date = picked->startOfDay().toMSecsSinceEpoch();
    showDate();
}

Irsaliye IrsaliyeEditor::formIrsaliye() const
{
    Irsaliye irsaliye;
    irsaliye.id = m_irsaliye ? m_irsaliye->id : std::nullopt;
    irsaliye.yon = m_yon;
    irsaliye.employeeId = personId().value_or(0);
    irsaliye.projectId = m_project->chosenId();
    irsaliye.irsaliyeNo = m_number->text().trimmed();
    irsaliye.date = m_date;
    irsaliye.icerik = m_icerik->toPlainText().trimmed();
    irsaliye.faturalandi = m_irsaliye && m_irsaliye->faturalandi;
    irsaliye.note = m_note->toPlainText().trimmed();
    irsaliye.createdAt = m_irsaliye ? m_irsaliye->createdAt : Clock::nowMs();
    return irsaliye;
}

QCoro::Task<> IrsaliyeEditor::save()
{
    if (m_saving || !personId()) {
        co_return;
    }
    m_saving = true;
    const QPointer<QWidget> self(this);
    // On a failure the reason shows and the form keeps its input.
    auto saving = saveShowingProgress(this, {m_barSave}, IrsaliyeOperations::save(formIrsaliye()));
    const std::optional<Irsaliye> stored = co_await std::move(saving);
    if (!self) {
        co_return;
    }
    if (!stored) {
        m_saving = false;
        syncSave();
        co_return;
    }
    emit saved(*stored);
    // The page is going: the saving flag stays, so a second press stores nothing more.
    m_guard->closePage();
}
