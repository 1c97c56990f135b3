#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "modules/feature_module.h"
#include "services/picked_file.h"

class CardListModel;

// "Modül Yedekleri": the data of one module saved to a file and shared, or replaced from such
// a file after a question. Only the module at work is marked, so another can start meanwhile.
class ModuleBackupsScreen : public QWidget {
    Q_OBJECT
public:
    using FilePicker = std::function<std::optional<PickedFile>(QWidget* parent)>;

    explicit ModuleBackupsScreen(QWidget* parent = nullptr);

    // Replaces the system's file dialog; null restores it.
    static void setFilePickerForTesting(FilePicker picker);

signals:
    // A module's rows were replaced: screens showing them read them again (no full reload).
    void moduleRestored(const QString& moduleId);

private:
    void openMenu(const QModelIndex& index, const QPoint& globalPos);
    void exportModule(const FeatureModule& module);
    void importModule(const FeatureModule& module);

    QList<FeatureModule> m_modules;
    CardListModel* m_model;
};
