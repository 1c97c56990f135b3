#pragma once

#include <QObject>

#include <functional>
#include <optional>

class ListScreenFrame;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;

// A list's results beside the quick view of the record chosen in them: the results, then past a
// divider the panel. From kWideFrom on, a tap chooses the record into the panel; narrower, the
// page opens the record's own page instead. The chosen record leaves the panel when it leaves
// the list. The panel hides and comes back by itself as the page narrows and widens again.
class QuickViewSplit : public QObject {
    Q_OBJECT
public:
    // From this width of the page on, a tap chooses into the panel.
    static constexpr int kWideFrom = 700;

    // Adds the row of `results` (taking `resultsStretch` of it) and the divider to `into`.
    QuickViewSplit(QWidget* page, QVBoxLayout* into, QWidget* results, int resultsStretch);
    // The same for the results of `frame`'s list, under what the frame put above them: the split
    // shows anew at each refresh of the frame, and a choice or its clearing refreshes the frame.
    QuickViewSplit(QWidget* page, ListScreenFrame* frame, int resultsStretch);

    // The panel at the row's end. `show` puts the record of an id in it and says whether the
    // record is still listed.
    void setPanel(QWidget* panel, std::function<bool(qint64)> show);

    bool isWide() const;
    std::optional<qint64> selected() const { return m_selected; }
    // Chooses `id` into the panel in a wide page and says so; in a narrow one nothing changes.
    bool choose(std::optional<qint64> id);
    void clear();
    // The panel with the chosen record while it is listed and the page is wide, else hidden.
    void refresh();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_page;
    ListScreenFrame* m_frame = nullptr;
    QHBoxLayout* m_row;
    QWidget* m_divider;
    QWidget* m_panel = nullptr;
    std::function<bool(qint64)> m_show;
    std::optional<qint64> m_selected;
};
