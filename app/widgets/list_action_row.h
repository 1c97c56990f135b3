#pragma once

#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QToolButton;
class SelectionState;
class SortMenuButton;

// The actions at the head of a record list: "Toplu işlem için seç" (only where the list may be
// changed), the sort menu and "Excel'e Aktar". The buttons are named after the list
// ("<name>SortButton", "<name>ExportButton") so each screen's buttons can be found apart.
class ListActionRow : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString name;
        QStringList sortLabels;
        // No selection, no "Toplu işlem için seç".
        SelectionState* selection = nullptr;
        bool exports = true;
        QString exportIcon = QStringLiteral("table_view");
    };

    explicit ListActionRow(const Options& options, QWidget* parent = nullptr);

    // Where a screen adds its own buttons, before the sort menu.
    QHBoxLayout* row() const { return m_row; }
    // A button of the screen's own at the row's end, named `name`: `text` is its tip, and its
    // label where the screen shows labels beside the icons.
    QToolButton* addButton(const QString& name, const QString& icon, const QString& text);
    QToolButton* selectButton() const { return m_select; }
    SortMenuButton* sortButton() const { return m_sort; }
    QToolButton* exportButton() const { return m_export; }

signals:
    // The menu shows the new choice already.
    void sortChosen(int option);
    void exportRequested();

private:
    QHBoxLayout* m_row;
    QToolButton* m_select = nullptr;
    SortMenuButton* m_sort = nullptr;
    QToolButton* m_export = nullptr;
};
