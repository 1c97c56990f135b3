#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

#include <QCoroTask>

#include "models/project.h"
#include "models/site_report.h"

class AppState;
class DraftEditor;
class EmployeeMultiPicker;
class FlowLayout;
class LinkChoice;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class UnsavedChangesGuard;

// One daily site report, new or stored, as a page: the site or job (filled from a project or
// a recent name), the day, the position, the weather, who worked that day, what was done,
// photos and a note. It writes this machine's database. A new report's input is kept as the
// draft "site_report_new".
class SiteReportEditor : public QWidget {
    Q_OBJECT
public:
    static inline const QString kDraftKey = QStringLiteral("site_report_new");
    // Picks a day between `first` and `last`, opened on `initial`; none when dismissed.
    using DatePicker = std::function<std::optional<QDate>(const QDate& initial, const QDate& first,
                                                          const QDate& last)>;
    // Chooses a picture file; none when the user cancels.
    using ImagePicker = std::function<std::optional<QString>()>;

    SiteReportEditor(AppState& state, std::optional<SiteReport> report, QWidget* parent = nullptr);

    void setDatePicker(DatePicker picker) { m_datePicker = std::move(picker); }
    void setImagePicker(ImagePicker picker) { m_imagePicker = std::move(picker); }

    // Validates, writes and closes; one save at a time.
    QCoro::Task<> save();
    bool isSaving() const { return m_saving; }
    // The report the form would store now.
    SiteReport formReport() const;
    UnsavedChangesGuard* guard() const { return m_guard; }
    DraftEditor* draft() const { return m_draft; }
    // True once the recent names and the projects have both been read.
    bool choicesLoaded() const { return m_choicesLoaded; }

    void pickDate();
    QCoro::Task<> captureLocation();
    QCoro::Task<> addPhoto();
    void removePhoto(const QString& path);
    // The sheet "O gün çalışanlar"; ticks change the crew at once.
    EmployeeMultiPicker* openCrewSheet();
    void chooseWeather(const QString& label);

signals:
    // The stored report, just before the page closes.
    void saved(const SiteReport& report);

private:
    QCoro::Task<> loadChoices();
    void chooseProject(std::optional<qint64> id);
    void setSiteName(const QString& name);
    void showProjects();
    void showSiteNames();
    void showDay();
    void showPosition();
    void showWeather();
    void showCrew();
    void showPhotos();
    // A change of the crew or the photos: the page is changed and the draft follows.
    void markDirty();
    QJsonObject collectDraft() const;
    void applyDraft(const QJsonObject& draft);
    void resetForm();

    AppState& m_state;
    std::optional<SiteReport> m_report;
    UnsavedChangesGuard* m_guard;
    DraftEditor* m_draft = nullptr;
    DatePicker m_datePicker;
    ImagePicker m_imagePicker;

    QLabel* m_projectLabel;
    LinkChoice* m_project;
    QLabel* m_projectHint;
    QLineEdit* m_site;
    QWidget* m_siteChips;
    FlowLayout* m_siteChipLayout;
    QPushButton* m_dayTile;
    QPushButton* m_positionTile;
    QToolButton* m_positionClear;
    QHash<QString, QAbstractButton*> m_weatherChips;
    QPushButton* m_crewTile;
    QPlainTextEdit* m_work;
    QWidget* m_photoGrid;
    FlowLayout* m_photoLayout;
    QPlainTextEdit* m_note;
    QPushButton* m_saveButton;
    QPushButton* m_barSave;

    QDateTime m_date;
    QString m_weather;
    QStringList m_crew;
    QStringList m_photos;
    std::optional<double> m_latitude;
    std::optional<double> m_longitude;
    QStringList m_siteNames;
    QList<Project> m_projects;
    bool m_choicesLoaded = false;
    bool m_saving = false;
};
