#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QMenu>
#include <QToolButton>

#include <algorithm>
#include <functional>

// One order of a list: its label and the comparison of two items (negative, zero, positive).
template <typename T>
struct SortOption {
    QString label;
    std::function<int(const T&, const T&)> compare;
};

// The "Sırala" button: a menu of orders with a check mark at the one in force. It keeps no
// state; the screen stores the chosen index (optionSelected), sorts, and sets the new index.
class SortMenuButton : public QToolButton {
    Q_OBJECT
public:
    SortMenuButton(QStringList labels, int selectedIndex, QWidget* parent = nullptr);

    void setSelectedIndex(int index) { m_selected = index; }
    int selectedIndex() const { return m_selected; }
    // The menu while it is open.
    QMenu* openMenu() const { return m_menu; }

signals:
    void optionSelected(int index);

private:
    void showMenu();

    QStringList m_labels;
    int m_selected;
    QPointer<QMenu> m_menu;
};

template <typename T>
SortMenuButton* makeSortMenuButton(const QList<SortOption<T>>& options, int selectedIndex,
                                   QWidget* parent = nullptr)
{
    QStringList labels;
    for (const SortOption<T>& option : options) {
        labels << option.label;
    }
    return new SortMenuButton(labels, selectedIndex, parent);
}

// Sorts with the option at `index`, keeping equal items in their order; an index outside the
// options leaves the list as it is.
template <typename T>
void sortByOption(QList<T>& items, const QList<SortOption<T>>& options, int index)
{
    if (index < 0 || index >= options.size()) {
        return;
    }
    const auto& compare = options[index].compare;
    std::stable_sort(items.begin(), items.end(),
                     [&compare](const T& a, const T& b) { return compare(a, b) < 0; });
}
