#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

#include "models/sticky_note.h"
#include "screens/dashboard/sticky_note_editor.h"
#include "services/timer_source.h"

class QScrollArea;
class QToolButton;
class QVBoxLayout;
class StickyNoteCard;

// The sticky notes of this machine, newest on top, in a column of their own at the right of the
// page: the host lays it out beside its pages, so a note never covers a control. The column
// folds into a narrow strip (its toggle keeps the count); it starts folded on a narrow host. A
// tap opens the note's editor (a due reminder is acknowledged first); any part of the program
// asks for a new note through StickyNoteRequests. Redraws every 30 seconds so that reminders
// that fall due start to pulse.
class StickyNotesCorner : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 8;
    static constexpr int kGap = 8;
    static constexpr int kRedrawMs = 30000;
    // Below this host width the column starts folded.
    static constexpr int kOpenFromWidth = 1200;

    // `host` is the widget whose width decides the first fold; it lays this column out.
    explicit StickyNotesCorner(QWidget* host);
    ~StickyNotesCorner() override;

    bool isFolded() const { return m_folded; }
    void setFolded(bool folded);

    bool isLoading() const { return m_loading; }
    const QList<StickyNoteCard*>& cards() const { return m_cards; }
    // The open editor, or null.
    StickyNoteEditor* editor() const { return m_editor; }

    void showEditor(const std::optional<StickyNote>& existing);
    void reload();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void tap(const StickyNote& note);
    // The editor's save or delete; a failure shows on the editor, which stays open.
    bool write(int result);
    void rebuild();
    void showFold();
    void redraw();
    void scheduleRedraw();

    QWidget* m_host;
    QToolButton* m_toggle;
    QScrollArea* m_scroll;
    QWidget* m_column;
    QVBoxLayout* m_columnLayout;
    TimerSource::Id m_redrawTimer = 0;
    QPointer<StickyNoteEditor> m_editor;
    QList<StickyNote> m_notes;
    QList<StickyNoteCard*> m_cards;
    bool m_loading = true;
    // Unset until the user folds or opens the column: until then the host's width decides.
    std::optional<bool> m_chosenFold;
    bool m_folded = false;
};
