/*
 * Edits one project and turns the fields into a Project when it is saved. The constructor builds
 * the fields, empties them, then fills them from the stored project or, for a new one, from the
 * draft. validate() and write() each build the record afresh through formProject(), so the fields
 * are the only source of what is stored. The status is held in m_status beside its chips, and
 * setStatus() keeps the two together. The two day rows limit each other, so limitDays() has to
 * follow each change of either.
 */
#include "screens/projects/project_editor.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "operations/project_operations.h"
#include "providers/app_state.h"
#include "screens/projects/project_page_parts.h"
#include "screens/projects/project_status_style.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/turkish_format.h"
#include "widgets/day_row.h"
#include "widgets/form_errors.h"
#include "widgets/hint_label.h"
#include "widgets/labelled_field.h"
#include "widgets/link_choice.h"

namespace {

constexpr int kStatusRowHeight = 48;

// The day of the row's moment; `none` without one.
QDate dayOf(const DayRow* row, const QDate& none = {})
{
    // Days are taken in local time. limitDays() passes the form's outer day as `none` to get an
    // open limit; validate() passes nothing and so checks first that both values are there.
    return row->value() ? QDateTime::fromMSecsSinceEpoch(*row->value()).date() : none;
}

}  // namespace

// `project` is moved into m_project, so the body must ask m_project whether this is a stored
// project or a new one.
ProjectEditor::ProjectEditor(AppState& state, std::optional<Project> project, QWidget* parent)
    : EditorPage(QStringLiteral("projectEditor"), parent),
      m_state(state),
      m_project(std::move(project))
{
    const auto& theme = AppTheme::current();
    QVBoxLayout* column = buildForm(
        {.title = m_project ? QStringLiteral("Projeyi Düzenle") : QStringLiteral("Yeni Proje"),
         .footSave = true});
    QWidget* page = formPage();
    // The draft is kept only for a new project. The callbacks use fields created further down, so
    // they must not run before the form is complete.
    keepDraft(
        kDraftKey, !m_project, [this] { return collectDraft(); },
        [this](const QJsonObject& draft) { applyDraft(draft); }, [this] { resetForm(); });

    m_name = addLabelledLine(column, page, QStringLiteral("Proje adı *"), "projectNameField");
    m_name->setPlaceholderText(QStringLiteral("ör. Kadıköy Villa İnşaatı"));
    m_name->addAction(MaterialIcons::icon(QStringLiteral("work"), theme.scheme.onSurfaceVariant),
                      QLineEdit::LeadingPosition);

    m_customer = addPersonChoice(page, "customerChoice", QStringLiteral("Müşteri (opsiyonel)"),
                                 QStringLiteral("musteri"));

    auto* statusTitle = fontLabel(QStringLiteral("Durum"), theme.titleMedium(), page);
    column->addWidget(statusTitle);
    // The chips scroll sideways on a narrow page instead of being cut.
    QList<std::pair<int, QString>> statuses;
    // The number of a status serves as its chip's id: setStatus() finds the chip by it, and the
    // click handler below casts it back.
    for (ProjectStatus status : ProjectStatusStyle::all()) {
        statuses.append({static_cast<int>(status), projectStatusLabel(status)});
    }
    m_statusChips =
        addScrollingChoiceChips(column, kStatusRowHeight, QStringLiteral("statusChoices"), statuses,
                                QStringLiteral("statusChoice_"), [this](int id) {
                                    setStatus(static_cast<ProjectStatus>(id));
                                    draft()->optionChanged();
                                });

    auto* people = fontLabel(QStringLiteral("Sorumlular"), theme.titleMedium(), page);
    column->addWidget(people);
    column->addWidget(ProjectPageParts::noneLine(
        QStringLiteral("Ağ üzerinden bağlanan Proje Müdürü/Şef hesapları "
                       "SADECE kendilerine atanmış projeleri görür."),
        nullptr, page));
    m_manager = addPersonChoice(page, "managerChoice", QStringLiteral("Proje Müdürü (opsiyonel)"),
                                QStringLiteral("calisan"));
    m_sef = addPersonChoice(page, "sefChoice", QStringLiteral("Şef (opsiyonel)"),
                            QStringLiteral("calisan"));

    const auto addDay = [&](const QString& name, const QString& clearName, const QString& label,
                            const QString& empty) {
        return addDayRow(column, {.name = name,
                                  .label = label,
                                  .emptyText = empty,
                                  .dayText = &TurkishFormat::formatShortDate,
                                  .clear = DayRow::Clear::penOrCross,
                                  .clearName = clearName});
    };
    m_start = addDay(QStringLiteral("startDateRow"), QStringLiteral("startDateClear"),
                     QStringLiteral("Başlangıç: "), QStringLiteral("Başlangıç tarihi (opsiyonel)"));
    m_end = addDay(QStringLiteral("endDateRow"), QStringLiteral("endDateClear"),
                   QStringLiteral("Bitiş: "), QStringLiteral("Bitiş tarihi (opsiyonel)"));
    // The start is read without a check, so `picked` must come with a value set. The comparison is
    // by moment, not by day: an end at 00:00 on 20 May is moved along by a start at 09:00 on the
    // same day.
    connect(m_start, &DayRow::picked, this, [this] {
        // An end before the new start moves to it.
        if (m_end->value() && *m_end->value() < *m_start->value()) {
            m_end->setValue(m_start->value());
        }
        limitDays();
        draft()->optionChanged();
    });
    connect(m_end, &DayRow::picked, this, [this] {
        limitDays();
        draft()->optionChanged();
    });
    // Clearing one day has to widen the other's range again: without an end, the start may run up
    // to the form's last day.
    for (DayRow* day : {m_start, m_end}) {
        connect(day, &DayRow::cleared, this, &ProjectEditor::limitDays);
    }

    m_note =
        addLabelledText(column, page, QStringLiteral("Not (opsiyonel)"), "projectNoteField", 3);

    finishForm();

    // Both a new and a stored project start from the same empty form, which also sets the first
    // status chip and the open day ranges.
    resetForm();
    if (m_project) {
        m_name->setText(m_project->name);
        m_note->setPlainText(m_project->note);
        m_start->setValue(m_project->startDate);
        m_end->setValue(m_project->endDate);
        setStatus(m_project->status);
        showPerson(m_customer, m_project->customerId);
        showPerson(m_manager, m_project->managerId);
        showPerson(m_sef, m_project->sefId);
        // Needed once more after the stored days are in, since the ranges set by resetForm() were
        // those of two empty rows.
        limitDays();
    }
    // The text fields are watched only after the stored values are in, so that loading a project
    // is not taken for typing.
    draft()->watch(m_name);
    draft()->watch(m_note);
    // A restored draft counts as typed: the page is changed and the draft saved again.
    if (!m_project) {
        restoreDraft();
    }
}

// Customers and staff come from the same Employee records and differ only by `role`. The page's
// layout must be a box layout, as the cast does not check it. The filter holds `role` by reference
// and must not be kept beyond this call.
LinkChoice* ProjectEditor::addPersonChoice(QWidget* page, const char* objectName,
                                           const QString& label, const QString& role)
{
    LinkChoice* box =
        addOptionalChoice(static_cast<QBoxLayout*>(page->layout()), page, label, objectName);
    offerPersons(box, m_state, [&role](const Employee& person) { return person.role == role; });
    connect(box, &LinkChoice::picked, this, [this] { draft()->optionChanged(); });
    return box;
}

void ProjectEditor::showPerson(LinkChoice* box, std::optional<qint64> id)
{
    box->setStored(id, m_state.employees(), &Employee::fullName);
}

// Used for clicks as well as for loading, drafts and resets. Each status needs a chip with its
// number, as the button found is used without a null check.
void ProjectEditor::setStatus(ProjectStatus status)
{
    m_status = status;
    m_statusChips->button(static_cast<int>(status))->setChecked(true);
}

void ProjectEditor::limitDays()
{
    const QDate earliest = DayRow::formFirstDay();
    const QDate latest = DayRow::formLastDay();
    const QDate startLast = dayOf(m_end, latest);
    // With a start on 10 May and an end on 20 May, the start may go from the form's first day to
    // 20 May and the end from 10 May to the form's last day. The std::min calls keep a range from
    // turning round when a stored day lies outside the form's limits: an end before the first day
    // leaves the start just that one day.
    m_start->setRange(std::min(earliest, startLast), startLast);
    m_end->setRange(std::min(dayOf(m_start, earliest), latest), latest);
}

void ProjectEditor::pickDate(bool start)
{
    (start ? m_start : m_end)->pick();
}

void ProjectEditor::clearDate(bool start)
{
    (start ? m_start : m_end)->clear();
}

// Can be called at any time, also with an empty name; validate() relies on that.
Project ProjectEditor::formProject() const
{
    Project project;
    project.id = m_project ? m_project->id : std::nullopt;
    project.name = m_name->text().trimmed();
    project.customerId = m_customer->chosenId();
    project.status = m_status;
    project.startDate = m_start->value();
    project.endDate = m_end->value();
    project.note = m_note->toPlainText().trimmed();
    project.managerId = m_manager->chosenId();
    project.sefId = m_sef->chosenId();
    // These values have no field on the page. Left out here, they would go into the save as the
    // defaults of a new Project and replace the stored ones. A new field of Project that the form
    // does not show belongs here too.
    if (m_project) {
        project.createdAt = m_project->createdAt;
        project.karMarjiYuzde = m_project->karMarjiYuzde;
        project.kdvYuzde = m_project->kdvYuzde;
        project.hatirlatmaGunOnce = m_project->hatirlatmaGunOnce;
        project.tahsilatUyariGunEsigi = m_project->tahsilatUyariGunEsigi;
    } else {
        // Taken anew on each call, so a new project is dated by the call made in write(), not by
        // the opening of the page.
        project.createdAt = QDateTime::currentMSecsSinceEpoch();
    }
    return project;
}

bool ProjectEditor::validate()
{
    // Tests the trimmed name, the same one that would be stored, so a name of spaces alone is
    // refused. It comes first: with the dates wrong as well, only the name is reported.
    if (formProject().name.isEmpty()) {
        return FormErrors::refuse(this, QStringLiteral("Proje adı gerekli."), {m_name});
    }
    // By calendar day, as the end's calendar offers them: an end on the start's day is kept.
    if (m_start->value() && m_end->value() && dayOf(m_end) < dayOf(m_start)) {
        return FormErrors::refuse(this, QStringLiteral("Bitiş tarihi başlangıçtan önce olamaz."),
                                  {m_end->button()});
    }
    return true;
}

QCoro::Task<bool> ProjectEditor::write()
{
    // The signal carries the project handed to the callback, not the form's own copy.
    return storeTelling(ProjectOperations::save(formProject()),
                        [this](const Project& stored) { emit saved(stored); });
}

QJsonObject ProjectEditor::collectDraft() const
{
    // Texts go in untrimmed, unlike in formProject(), so a restored draft shows them just as
    // typed. The status is kept as its number, so reordering the enum would change the meaning of
    // drafts already saved.
    return QJsonObject{
        {QStringLiteral("name"), m_name->text()},
        {QStringLiteral("note"), m_note->toPlainText()},
        {QStringLiteral("customerId"), DraftEditor::jsonOf(m_customer->chosenId())},
        {QStringLiteral("managerId"), DraftEditor::jsonOf(m_manager->chosenId())},
        {QStringLiteral("sefId"), DraftEditor::jsonOf(m_sef->chosenId())},
        {QStringLiteral("status"), static_cast<int>(m_status)},
        {QStringLiteral("startDate"), DraftEditor::jsonOf(m_start->value())},
        {QStringLiteral("endDate"), DraftEditor::jsonOf(m_end->value())},
    };
}

void ProjectEditor::applyDraft(const QJsonObject& draft)
{
    m_name->setText(draft.value(QStringLiteral("name")).toString());
    m_note->setPlainText(draft.value(QStringLiteral("note")).toString());
    for (auto [key, box] : {std::pair{"customerId", m_customer}, std::pair{"managerId", m_manager},
                            std::pair{"sefId", m_sef}}) {
        // A person missing from the draft leaves the drop-down as it is, whereas a missing name or
        // note empties its field.
        if (const std::optional<qint64> id = DraftEditor::integerOf(draft, QLatin1String(key))) {
            showPerson(box, id);
        }
    }
    const std::optional<qint64> status = DraftEditor::integerOf(draft, QStringLiteral("status"));
    // A number outside the enum has no chip, so it is passed over and the current status stays.
    if (status && *status >= 0 && *status < kProjectStatusCount) {
        setStatus(static_cast<ProjectStatus>(*status));
    }
    DraftEditor::applyDays(draft, {{"startDate", m_start}, {"endDate", m_end}});
    // Runs after both days are set, because each range depends on the other row.
    limitDays();
}

// Doubles as the constructor's starting point, so it may use only widgets that exist by then.
// limitDays() comes last, when both days are gone, and so opens both ranges fully.
void ProjectEditor::resetForm()
{
    m_name->clear();
    m_note->clear();
    m_start->setValue(std::nullopt);
    m_end->setValue(std::nullopt);
    setStatus(ProjectStatus::aktif);
    showPerson(m_customer, std::nullopt);
    showPerson(m_manager, std::nullopt);
    showPerson(m_sef, std::nullopt);
    limitDays();
}
