/*
 * Edits one site report, new or existing, and hands it to the store. The texts and the chosen
 * project live in their widgets; the day, weather, crew, photos and position live in members, each
 * with a show function that brings its tile up to date. A change therefore sets the member, calls
 * its show function and tells the draft. formReport() gathers both kinds for validate() and
 * write(), while collectDraft() and applyDraft() carry them to and from the draft. Waiting work
 * checks that the page still exists before it touches a member.
 */
#include "screens/sites/site_report_editor.h"

#include <QHBoxLayout>
#include <QHash>
#include <QJsonArray>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>

#include "operations/site_report_operations.h"
#include "providers/app_state.h"
#include "screens/sites/report_chips.h"
#include "screens/sites/site_photo_grid.h"
#include "services/location_service.h"
#include "services/ui/cross_platform_picker.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/employee_multi_picker.h"
#include "widgets/form_errors.h"
#include "widgets/choice_unread.h"
#include "widgets/hint_label.h"
#include "widgets/labelled_field.h"
#include "widgets/link_choice.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/snack_bar.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"

namespace {

constexpr int kPastYears = 2;
// The site report keeps its day at noon, so a clock change never moves it to another day.
const QTime kNoon(12, 0);

// Writes a missing number as null, which draftNumber() reads back as none, so an unset coordinate
// does not come back as 0.
QJsonValue jsonOf(const std::optional<double>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// A member that holds a number; none when it is missing, null or of another kind.
std::optional<double> draftNumber(const QJsonObject& draft, const char* key)
{
    const QJsonValue value = draft.value(QLatin1String(key));
    return value.isDouble() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

// Items that are not strings are dropped one by one; the rest keep their order.
QStringList textsOf(const QJsonArray& array)
{
    QStringList texts;
    for (const QJsonValue& item : array) {
        if (item.isString()) {
            texts.append(item.toString());
        }
    }
    return texts;
}

// A wide button that reads as a tile: a leading symbol and its text at the left.
QPushButton* tileButton(const char* name, const QString& icon, QWidget* parent)
{
    auto* tile = namedButton(QLatin1String(name), parent, {},
                             MaterialIcons::icon(icon, AppTheme::current().scheme.primary));
    tile->setIconSize(QSize(22, 22));
    tile->setMinimumHeight(48);
    tile->setStyleSheet(QStringLiteral("text-align: left; padding-left: 12px;"));
    return tile;
}

}  // namespace

// The order of the steps counts: the fields are built, reset, filled from the report, shown and
// only then watched, and a draft is restored last. The given report stays unchanged in m_report,
// whose presence tells an edit from a new report throughout the class.
SiteReportEditor::SiteReportEditor(AppState& state, std::optional<SiteReport> report,
                                   QWidget* parent)
    : EditorPage(QStringLiteral("siteReportEditor"), parent),
      m_state(state),
      m_report(std::move(report))
{
    const auto& theme = AppTheme::current();
    m_imagePicker = [this]() -> std::optional<QString> {
        if (const std::optional<PickedFile> picked = CrossPlatformPicker::pickImage(this)) {
            return picked->path();
        }
        return std::nullopt;
    };

    QVBoxLayout* column = buildForm(
        {.title = m_report ? QStringLiteral("Raporu Düzenle") : QStringLiteral("Yeni Rapor"),
         .footSave = true});
    QWidget* page = formPage();
    // These functions use fields that are built further down, so none of them may run before the
    // constructor has come past those. Only a new report has a draft.
    keepDraft(
        kDraftKey, !m_report, [this] { return collectDraft(); },
        [this](const QJsonObject& draft) { applyDraft(draft); }, [this] { resetForm(); });

    m_projectLabel = new QLabel(QStringLiteral("Proje (opsiyonel)"), page);
    column->addWidget(m_projectLabel);
    m_project = new LinkChoice(QStringLiteral("projectChoice"), page);
    m_project->setNoneText(QStringLiteral("—"));
    connect(m_project, &LinkChoice::picked, this, &SiteReportEditor::chooseProject);
    column->addWidget(m_project);
    m_projectHint = hintLabel(QStringLiteral("Seçilince aşağıdaki isim otomatik doldurulur"), page);
    column->addWidget(m_projectHint);

    m_site = addLabelledLine(column, page, QStringLiteral("Proje / iş adı *"), "siteNameField");
    m_site->setPlaceholderText(QStringLiteral("ör. Kadıköy Projesi"));
    m_site->addAction(
        MaterialIcons::icon(QStringLiteral("location_city"), theme.scheme.onSurfaceVariant),
        QLineEdit::LeadingPosition);
    m_siteChips = ReportChips::siteNameRow(page);
    column->addWidget(m_siteChips);

    m_dayTile = tileButton("dayTile", QStringLiteral("calendar_today"), page);
    m_dayTile->setLayoutDirection(Qt::LeftToRight);
    connect(m_dayTile, &QPushButton::clicked, this, &SiteReportEditor::pickDate);
    column->addWidget(m_dayTile);

    auto* positionRow = new QHBoxLayout;
    m_positionTile = tileButton("positionTile", QStringLiteral("location_on"), page);
    connect(m_positionTile, &QPushButton::clicked, this, [this] { captureLocation(); });
    positionRow->addWidget(m_positionTile, 1);
    m_positionClear =
        headToolButton(QStringLiteral("positionClear"), QStringLiteral("close"),
                       QStringLiteral("Konumu kaldır"), page, theme.scheme.onSurfaceVariant);
    // Clears both coordinates together, since a position counts as set only when both are there.
    connect(m_positionClear, &QToolButton::clicked, this, [this] {
        m_latitude.reset();
        m_longitude.reset();
        showPosition();
        draft()->optionChanged();
    });
    positionRow->addWidget(m_positionClear);
    column->addLayout(positionRow);

    column->addWidget(fontLabel(QStringLiteral("Hava durumu"), theme.titleMedium(), page));
    column->addWidget(ReportChips::weatherRow(
        page, m_weatherChips, [this](const QString& label) { chooseWeather(label); }));

    m_crewTile = tileButton("crewTile", QStringLiteral("groups"), page);
    connect(m_crewTile, &QPushButton::clicked, this, [this] { openCrewSheet(); });
    column->addWidget(m_crewTile);

    m_work = addLabelledText(column, page, QStringLiteral("Yapılan işler"), "workField", 4);
    m_work->setPlaceholderText(QStringLiteral("Bugün ne yapıldı? (kalıp, beton, montaj…)"));

    column->addWidget(fontLabel(QStringLiteral("Fotoğraflar"), theme.titleMedium(), page));
    m_photoGrid = new SitePhotoGrid(page);
    connect(m_photoGrid, &SitePhotoGrid::addRequested, this, [this] { addPhoto(); });
    connect(m_photoGrid, &SitePhotoGrid::removeRequested, this, &SiteReportEditor::removePhoto);
    column->addWidget(m_photoGrid);

    m_note = addLabelledText(column, page, QStringLiteral("Not (opsiyonel)"), "noteField", 2);

    finishForm();

    // Gives every member a starting value for both cases; for an existing report the lines below
    // then replace them.
    resetForm();
    if (m_report) {
        m_site->setText(m_report->siteName);
        m_work->setPlainText(m_report->workDone);
        m_note->setPlainText(m_report->note);
        m_date = m_report->day();
        m_weather = m_report->weather;
        m_crew = m_report->crew;
        m_photos = m_report->photos;
        // A project no longer listed stays the report's under the site name it gave.
        m_project->setStored(m_report->projectId, m_report->siteName);
        m_latitude = m_report->latitude;
        m_longitude = m_report->longitude;
    }
    // The assignments above changed members without touching their tiles, so everything is shown
    // again.
    showAll();
    showSiteNames();

    // Watching starts once the fields hold their first values, so filling them from the report
    // does not reach the watch.
    draft()->watch(m_site);
    draft()->watch(m_work);
    draft()->watch(m_note);
    // For an existing report restore() is not even called, so a draft left from a new report
    // cannot overwrite it.
    if (!m_report && draft()->restore()) {
        // Text put back into the fields counts as typed: leaving at once asks first.
        if (!m_site->text().isEmpty() || !m_work->toPlainText().isEmpty() ||
            !m_note->toPlainText().isEmpty()) {
            draft()->changed();
        }
    }
    // The form can be used while the lists are still being read; the project choice and the name
    // chips are filled in when they arrive.
    loadChoices();
}

// Reads the site names first and the projects second, in one try. If the names fail, the projects
// are not asked for and count as unread as well; if only the projects fail, the names already read
// are still offered.
QCoro::Task<> SiteReportEditor::loadChoices()
{
    const QPointer<QWidget> self(this);
    QStringList names;
    QList<Project> projects;
    std::exception_ptr failure;
    try {
        names = co_await SiteReportOperations::siteNames();
        projects = co_await SiteReportOperations::projects();
    } catch (...) {
        // Without suggestions the form still works, but a firm's projects never look like none.
        failure = std::current_exception();
    }
    // The page may have been closed during the wait. The results stay in local variables until
    // this test, so no member is written before it.
    if (!self) {
        co_return;
    }
    if (failure) {
        SnackBar::show(this, friendlyError(failure));
    }
    m_siteNames = names;
    m_projects = projects;
    // An empty list can mean no projects or a failed read; this text tells the two apart for
    // showProjects().
    m_projectsUnread = failure ? std::optional<QString>(friendlyError(failure)) : std::nullopt;
    m_choicesLoaded = true;
    showProjects();
    showSiteNames();
}

void SiteReportEditor::showProjects()
{
    m_project->offer(m_projects, &Project::name);
    // Projects that could not be read are not hidden as if the firm had none.
    markChoiceUnread(m_project, kProjectsUnread, m_projectsUnread);
    // The label, the choice and its hint appear together or not at all. A failed read counts as
    // something to show, or its mark would be hidden with the choice.
    const bool any = m_project->hasEntries() || m_projectsUnread;
    m_projectLabel->setVisible(any);
    m_project->setVisible(any);
    m_projectHint->setVisible(any);
}

// The choice itself holds the id, so only the name has to be copied here. Picking none, or a
// project that is not on offer, leaves the typed name alone, but the draft hears of it in each
// case.
void SiteReportEditor::chooseProject(std::optional<qint64> id)
{
    if (id && m_project->isOffered(*id)) {
        setSiteName(m_project->currentText());
    }
    draft()->optionChanged();
}

void SiteReportEditor::setSiteName(const QString& name)
{
    // The same name again is no change, so the draft is not told of one.
    if (m_site->text() == name) {
        return;
    }
    m_site->setText(name);
    draft()->changed();
}

void SiteReportEditor::showSiteNames()
{
    ReportChips::showSiteNames(m_siteChips, m_siteNames,
                               [this](const QString& name) { setSiteName(name); });
}

void SiteReportEditor::showDay()
{
    m_dayTile->setText(
        TurkishFormat::locale().toString(m_date, QStringLiteral("dd MMMM yyyy, dddd")));
}

void SiteReportEditor::pickDate()
{
    const QDate today = QDate::currentDate();
    // In a year 2025 this allows 1 January 2023 to 1 January 2026.
    const QDate first(today.year() - kPastYears, 1, 1);
    const QDate last(today.year() + 1, 1, 1);
    const std::optional<QDate> picked = pickDay(m_date.date(), first, last);
    if (!picked) {
        return;
    }
    // Only the day matters from here on: formReport() replaces the time with noon.
    m_date = picked->startOfDay();
    showDay();
    draft()->optionChanged();
}

void SiteReportEditor::showPosition()
{
    // Half a position is shown as none, without the clear button.
    const bool set = m_latitude && m_longitude;
    const auto& scheme = AppTheme::current().scheme;
    m_positionTile->setIcon(
        set ? MaterialIcons::icon(QStringLiteral("location_on"), Shade::green800)
            : MaterialIcons::icon(QStringLiteral("location_off"), scheme.onSurfaceVariant));
    // Five decimals with a point, whatever the language: about a metre.
    m_positionTile->setText(
        set ? QStringLiteral("Konum: %1, %2")
                  .arg(QString::number(*m_latitude, 'f', 5), QString::number(*m_longitude, 'f', 5))
            : QStringLiteral("Konum ekle (opsiyonel)"));
    m_positionClear->setVisible(set);
}

// Fills in the position in steps: permission, location service, then the wait for a reading. Each
// step that fails shows its own message and leaves the earlier position as it was.
QCoro::Task<> SiteReportEditor::captureLocation()
{
    const QPointer<QWidget> self(this);
    LocationService& location = LocationService::instance();
    LocationService::Position position;
    try {
        LocationService::Permission permission = location.checkPermission();
        // Only a plain denial is asked about again; whatever state results must still pass
        // isGranted() below.
        if (permission == LocationService::Permission::denied) {
            permission = location.requestPermission();
        }
        if (!LocationService::isGranted(permission)) {
            SnackBar::show(this, QStringLiteral("Konum izni verilmedi."));
            co_return;
        }
        if (!location.isServiceEnabled()) {
            SnackBar::show(this, QStringLiteral("Cihazda konum servisi kapalı."));
            co_return;
        }
        position = co_await location.currentPosition();
    } catch (...) {
        // The wait can also end in an exception after the page is gone, and then there is nothing
        // left to show the message on.
        if (self) {
            SnackBar::show(this, QStringLiteral("Konum alınamadı: ") +
                                     friendlyError(std::current_exception()));
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    // Both values are set together after the wait, so a reading never mixes with an older one.
    m_latitude = position.latitude;
    m_longitude = position.longitude;
    showPosition();
    draft()->optionChanged();
}

void SiteReportEditor::chooseWeather(const QString& label)
{
    // A second click on the chosen weather takes it away, which leaves the report without any.
    m_weather = m_weather == label ? QString() : label;
    showWeather();
    draft()->optionChanged();
}

void SiteReportEditor::showWeather()
{
    ReportChips::showWeather(m_weatherChips, m_weather);
}

void SiteReportEditor::showCrew()
{
    // The names go in last: had they been put in first, a name containing a percent mark and a
    // digit could be taken for a place to fill.
    m_crewTile->setText(m_crew.isEmpty() ? QStringLiteral("Çalışan ekle")
                                         : QStringLiteral("%1 kişi: %2")
                                               .arg(m_crew.size())
                                               .arg(m_crew.join(QStringLiteral(", "))));
}

// The report keeps its crew as full names while the sheet works with ids, so this function
// translates both ways. Persons who are not workers, or have no id yet, are not offered. The sheet
// deletes itself when closed, so the returned pointer is good only until then.
EmployeeMultiPicker* SiteReportEditor::openCrewSheet()
{
    QList<Employee> workers;
    QSet<qint64> ticked;
    for (const Employee& person : m_state.employees()) {
        if (person.isWorker() && person.id) {
            workers.append(person);
            if (m_crew.contains(person.fullName)) {
                ticked.insert(*person.id);
            }
        }
    }
    auto* sheet = new EmployeeMultiPicker(workers, ticked, this);
    sheet->setObjectName(QStringLiteral("crewSheet"));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setHeading(QStringLiteral("O gün çalışanlar"));
    if (const std::optional<QString> unread = m_state.personsUnread()) {
        sheet->setEmptyReason(*unread);
    }
    // Counts the crew and not the ticks, so names that match no listed worker are included.
    sheet->setCount([this] { return int(m_crew.size()); });
    // The handler keeps its own copy of the names, because the list of workers ends with this
    // function while the sheet stays open.
    QHash<qint64, QString> names;
    for (const Employee& worker : workers) {
        names.insert(*worker.id, worker.fullName);
    }
    // A crew name that belongs to no worker now keeps its place; only ticks change the crew.
    auto previous = std::make_shared<QSet<qint64>>(ticked);
    connect(sheet, &EmployeeMultiPicker::workingSetChanged, this,
            [this, names, previous](const QSet<qint64>& now) {
                // Only the difference to the last set is applied. From {1, 2} to {2, 3} it adds
                // the name of 3 and removes that of 1. Rebuilding the crew from the ticks would
                // lose the names that belong to no worker.
                for (const qint64 id : now - *previous) {
                    // Two workers with the same full name put it into the crew once.
                    if (!m_crew.contains(names.value(id))) {
                        m_crew.append(names.value(id));
                    }
                }
                for (const qint64 id : *previous - now) {
                    m_crew.removeAll(names.value(id));
                }
                *previous = now;
                showCrew();
                draft()->changed();
            });
    sheet->open();
    return sheet;
}

// Asks for a file, has it copied and keeps the path of the copy, not the one picked. Without a
// picked file or a finished copy, neither the photos nor the draft change.
QCoro::Task<> SiteReportEditor::addPhoto()
{
    const std::optional<QString> picked = m_imagePicker();
    if (!picked) {
        co_return;
    }
    const std::optional<QString> copy =
        co_await awaitValue(this, SiteReportOperations::copyPhoto(*picked));
    if (!copy) {
        co_return;
    }
    m_photos.append(*copy);
    showPhotos();
    draft()->changed();
}

void SiteReportEditor::removePhoto(const QString& path)
{
    // The copied file stays in the folder.
    if (m_photos.removeOne(path)) {
        showPhotos();
        draft()->changed();
    }
}

void SiteReportEditor::showPhotos()
{
    m_photoGrid->setPhotos(m_photos);
}

// Builds the report from the present state of the form without changing it. An existing report
// keeps its id and its creation time; a new one has no id and is stamped with the current time at
// each call.
SiteReport SiteReportEditor::formReport() const
{
    SiteReport report;
    report.id = m_report ? m_report->id : std::nullopt;
    // Trimmed before use, so a name of blanks becomes empty and validate() refuses it.
    report.siteName = m_site->text().trimmed();
    report.date = QDateTime(m_date.date(), kNoon).toMSecsSinceEpoch();
    report.weather = m_weather;
    report.crew = m_crew;
    report.workDone = m_work->toPlainText().trimmed();
    report.note = m_note->toPlainText().trimmed();
    report.photos = m_photos;
    report.createdAt = m_report ? m_report->createdAt : Clock::nowMs();
    report.projectId = m_project->chosenId();
    report.latitude = m_latitude;
    report.longitude = m_longitude;
    return report;
}

// The name is the only thing required. It is checked as formReport() would store it, not as it
// stands in the field.
bool SiteReportEditor::validate()
{
    if (formReport().siteName.isEmpty()) {
        return FormErrors::refuse(this, QStringLiteral("Proje/iş adı gerekli."), {m_site});
    }
    return true;
}

// The report is gathered before the store starts, so text typed during the wait is not part of it.
// The saved signal carries the report handed back to this function, not the one built from the
// form.
QCoro::Task<bool> SiteReportEditor::write()
{
    return storeTelling(SiteReportOperations::save(formReport()),
                        [this](const SiteReport& stored) { emit saved(stored); });
}

// Holds the texts just as typed, not trimmed as in formReport(), so a restored form looks the way
// it was left. The keys must match those in applyDraft(); a new field needs a place in both, as
// well as in formReport() and resetForm().
QJsonObject SiteReportEditor::collectDraft() const
{
    return QJsonObject{
        {QStringLiteral("siteName"), m_site->text()},
        {QStringLiteral("workDone"), m_work->toPlainText()},
        {QStringLiteral("note"), m_note->toPlainText()},
        {QStringLiteral("weather"), m_weather},
        {QStringLiteral("projectId"), DraftEditor::jsonOf(m_project->chosenId())},
        {QStringLiteral("crew"), QJsonArray::fromStringList(m_crew)},
        {QStringLiteral("photos"), QJsonArray::fromStringList(m_photos)},
        {QStringLiteral("date"), double(m_date.toMSecsSinceEpoch())},
        {QStringLiteral("latitude"), jsonOf(m_latitude)},
        {QStringLiteral("longitude"), jsonOf(m_longitude)},
    };
}

void SiteReportEditor::applyDraft(const QJsonObject& draft)
{
    // A member that is missing or of another kind leaves that part as it is; the three texts
    // are put back as stored, empty when missing.
    m_site->setText(draft.value(QStringLiteral("siteName")).toString());
    m_work->setPlainText(draft.value(QStringLiteral("workDone")).toString());
    m_note->setPlainText(draft.value(QStringLiteral("note")).toString());
    // An empty string is still a string, so a draft without weather restores as no weather.
    if (const QJsonValue weather = draft.value(QStringLiteral("weather")); weather.isString()) {
        m_weather = weather.toString();
    }
    if (const std::optional<qint64> project =
            DraftEditor::integerOf(draft, QStringLiteral("projectId"))) {
        // Takes the site name from the field, so the texts must be put back before this line.
        m_project->setStored(*project, m_site->text().trimmed());
    }
    if (const QJsonValue crew = draft.value(QStringLiteral("crew")); crew.isArray()) {
        m_crew = textsOf(crew.toArray());
    }
    if (const QJsonValue photos = draft.value(QStringLiteral("photos")); photos.isArray()) {
        m_photos = textsOf(photos.toArray());
    }
    if (const std::optional<qint64> date = DraftEditor::integerOf(draft, QStringLiteral("date"))) {
        m_date = QDateTime::fromMSecsSinceEpoch(*date);
    }
    // Null gives no number, so a draft saved without a position leaves both coordinates as they
    // were, which is unset on a form that has just been reset.
    if (const std::optional<double> latitude = draftNumber(draft, "latitude")) {
        m_latitude = latitude;
    }
    if (const std::optional<double> longitude = draftNumber(draft, "longitude")) {
        m_longitude = longitude;
    }
    showAll();
}

// Brings every tile in line with its member. The name chips are not part of it, as they depend on
// the loaded lists and not on the report.
void SiteReportEditor::showAll()
{
    showDay();
    showPosition();
    showWeather();
    showCrew();
    showPhotos();
    showProjects();
}

// Returns the form to a blank report dated now. The loaded names and projects stay, so they can be
// offered again without another read.
void SiteReportEditor::resetForm()
{
    m_site->clear();
    m_work->clear();
    m_note->clear();
    m_weather.clear();
    m_project->setStored(std::nullopt);
    m_crew.clear();
    m_photos.clear();
    m_date = Clock::now();
    m_latitude.reset();
    m_longitude.reset();
    showAll();
}
