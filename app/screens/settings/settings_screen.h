#pragma once

#include <QCoroTask>

#include <functional>
#include <optional>

#include "services/picked_file.h"
#include "services/update_info.h"
#include "widgets/shell_page.h"

class AppState;
class QButtonGroup;
class QVBoxLayout;
class SettingsList;
class SettingsRow;
class UpdateBanner;

// "Ayarlar": the one place for program-wide settings and upkeep. Rows switch a setting in
// place (app lock, biometric unlock, weekly backup, theme), run a long operation here (backup,
// restore, summary CSV, reclassification, update check) or open another page.
class SettingsScreen : public ShellPage {
    Q_OBJECT
public:
    using FilePicker = std::function<std::optional<PickedFile>(QWidget* parent)>;

    explicit SettingsScreen(AppState& state, QWidget* parent = nullptr);

    // Replaces the system's file dialog of the restore; null restores it.
    static void setFilePickerForTesting(FilePicker picker);

    bool isBusy() const { return m_busy; }
    bool isChecking() const { return m_checking; }
    // The row with that object name, for tests and help pointers.
    SettingsRow* row(const QString& name) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildRows();
    // Colours taken from the theme, again after every theme switch.
    void restyle();
    QWidget* buildThemeChoice(QWidget* parent);
    void loadLock();
    QCoro::Task<> checkForUpdate(bool manual);
    void enableLock();
    void disableLock();
    void setBiometric(bool on);
    void setAutoBackup(bool on);
    QCoro::Task<> backup();
    QCoro::Task<> restore();
    // The row whose second line counts the files of the running backup or restore.
    void showProgress(const char* rowName, const QString& doing);
    void endProgress();
    QCoro::Task<> exportCsv();
    QCoro::Task<> reclassify();
    // One long operation at a time: the rows that start one wait while `work` runs, the row
    // `progressRow` (when given) saying `doing`; what it yields, or its failure after
    // `failurePrefix`, shows in a snack bar.
    QCoro::Task<> runBusy(const char* progressRow, QString doing, QString failurePrefix,
                          std::function<QCoro::Task<QString>()> work);
    void chooseTheme(int mode);

    void setBusy(bool busy);
    void refresh();

    AppState& m_state;
    SettingsList* m_list = nullptr;
    QVBoxLayout* m_bannerSlot = nullptr;
    UpdateBanner* m_banner = nullptr;
    QButtonGroup* m_themeGroup = nullptr;
    // The theme colours the headers and theme buttons were last drawn in.
    QString m_styledWith;

    bool m_lockOn = false;
    bool m_biometricOn = false;
    bool m_biometricAvailable = false;
    bool m_autoBackupOn = false;
    bool m_busy = false;
    QString m_progressRow;
    QString m_progressDoing;
    QString m_progressRowSubtitle;
    QString m_version;
    std::optional<UpdateInfo> m_update;
    bool m_checking = false;
};
