#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class CardListModel;
class CardListView;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;

// "Yedekleme Konumları": the extra folders every automatic backup is also copied into, added
// through the folder dialog and removed without a question, and the cloud folder's offer when
// the environment shows one.
class BackupDestinationsScreen : public QWidget {
    Q_OBJECT
public:
    using FolderPicker = std::function<std::optional<QString>(QWidget* parent)>;

    explicit BackupDestinationsScreen(QWidget* parent = nullptr);

    // Replaces the system's folder dialog; null restores it.
    static void setFolderPickerForTesting(FolderPicker picker);

    // "OneDrive" for the cloud folder's backups folder, else the path's last folder name.
    static QString labelFor(const QString& path);

    bool isLoading() const { return m_loading; }
    bool isBusy() const { return m_busy; }

private:
    void load();
    void addFolder();
    void addOneDrive();
    void remove(const QString& path);
    // Busy while `change` runs, then the list read again. The folders are preferences of this
    // machine, whose writes do not fail.
    void change(const std::function<void()>& change);
    void setBusy(bool busy);

    QStackedWidget* m_body;
    QFrame* m_oneDriveCard;
    QPushButton* m_addOneDrive;
    QLabel* m_empty;
    CardListView* m_list;
    CardListModel* m_model;
    QPushButton* m_addFolder;
    bool m_loading = true;
    bool m_busy = false;
};
