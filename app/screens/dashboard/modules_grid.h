#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <QCoroTask>

class AppState;
class ModuleSection;
class ModuleTile;
class QVBoxLayout;

// The program's areas as tiles in captioned sections, for the narrow layout that has no
// sidebar. A restricted local user sees three tiles fewer and a banner naming the profile;
// the section of the user's department comes first, "Sistem" always last. A switched-off
// module keeps its tile with a padlock and opens its notice. Rebuilt when the local profile
// changes.
class ModulesGrid : public QWidget {
    Q_OBJECT
public:
    struct Tile {
        QString label;
        QString module;  // empty: always open
        QColor color;
        QString symbol;
        QString destination;  // sidebar id of the page; empty for the report
        bool hiddenWhenRestricted = false;
    };
    struct Section {
        QString key;  // a department, or empty
        QString caption;
        QList<Tile> tiles;
    };

    ModulesGrid(AppState& state, std::function<void()> reportAction, QWidget* parent = nullptr);

    // The sections in their order for a department (none keeps the table's order).
    static QList<Section> orderedSections(const std::optional<QString>& department);
    const QList<ModuleSection*>& sections() const { return m_sections; }

private:
    void rebuild();
    void open(const Tile& tile, bool enabled);
    QWidget* buildBanner();
    QCoro::Task<> countAgenda(ModuleTile* tile);

    AppState& m_state;
    std::function<void()> m_reportAction;
    QVBoxLayout* m_column;
    QList<ModuleSection*> m_sections;
};
