#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

#include <QCoroTask>

#include "models/project.h"
#include "models/site_report.h"
#include "widgets/editor_page.h"

class AppState;
class EmployeeMultiPicker;
class LinkChoice;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class SitePhotoGrid;

// One daily site report, new or stored, as a page: the site or job (filled from a project or
// a recent name), the day, the position, the weather, who worked that day, what was done,
// photos and a note. It writes this machine's database. A new report's input is kept as the
// draft "site_report_new".
class SiteReportEditor : public EditorPage {
    Q_OBJECT
public:
    static inline const QString kDraftKey = QStringLiteral("site_report_new");
    // Chooses a picture file; none when the user cancels.
    using ImagePicker = std::function<std::optional<QString>()>;

    SiteReportEditor(AppState& state, std::optional<SiteReport> report, QWidget* parent = nullptr);

    void setImagePicker(ImagePicker picker) { m_imagePicker = std::move(picker); }

    // The report the form would store now.
    SiteReport formReport() const;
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

protected:
    bool validate() override;
    QCoro::Task<bool> write() override;

private:
    QCoro::Task<> loadChoices();
    void chooseProject(std::optional<qint64> id);
    void setSiteName(const QString& name);
    // The form shown anew from what it holds, but the site names.
    void showAll();
    void showProjects();
    void showSiteNames();
    void showDay();
    void showPosition();
    void showWeather();
    void showCrew();
    void showPhotos();
    QJsonObject collectDraft() const;
    void applyDraft(const QJsonObject& draft);
    void resetForm();

    AppState& m_state;
    std::optional<SiteReport> m_report;
    ImagePicker m_imagePicker;

    QLabel* m_projectLabel;
    LinkChoice* m_project;
    QLabel* m_projectHint;
    QLineEdit* m_site;
    QWidget* m_siteChips;
    QPushButton* m_dayTile;
    QPushButton* m_positionTile;
    QToolButton* m_positionClear;
    QList<QAbstractButton*> m_weatherChips;
    QPushButton* m_crewTile;
    QPlainTextEdit* m_work;
    SitePhotoGrid* m_photoGrid;
    QPlainTextEdit* m_note;

    QDateTime m_date;
    QString m_weather;
    QStringList m_crew;
    QStringList m_photos;
    std::optional<double> m_latitude;
    std::optional<double> m_longitude;
    QStringList m_siteNames;
    QList<Project> m_projects;
    // Why the projects could not be read; none once they were.
    std::optional<QString> m_projectsUnread;
    bool m_choicesLoaded = false;
};
