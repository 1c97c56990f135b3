#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

#include "models/sticky_note.h"
#include "screens/dashboard/sticky_note_editor.h"
#include "services/timer_source.h"

class QScrollArea;
class QVBoxLayout;
class StickyNoteCard;

// The sticky notes of this machine in the bottom-right corner of its host, newest on top, over
// whatever the host shows; it covers only its column, so clicks elsewhere reach the page. A
// tap opens the note's editor (a due reminder is acknowledged first); any part of the program
// asks for a new note through StickyNoteRequests. Redraws every 30 seconds so that reminders
// that fall due start to pulse.
class StickyNotesCorner : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 16;
    static constexpr int kGap = 8;
    static constexpr int kMaxHeight = 300;
    static constexpr int kRedrawMs = 30000;

    explicit StickyNotesCorner(QWidget* host);
    ~StickyNotesCorner() override;

    bool isLoading() const { return m_loading; }
    const QList<StickyNote>& notes() const { return m_notes; }
    const QList<StickyNoteCard*>& cards() const { return m_cards; }
    // The open editor, or null.
    StickyNoteEditor* editor() const { return m_editor; }

    void showEditor(const std::optional<StickyNote>& existing);
    void reload();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tap(const StickyNote& note);
    void finishEditor(int result);
    void rebuild();
    void place();
    void redraw();
    void scheduleRedraw();

    QWidget* m_host;
    QScrollArea* m_scroll;
    QWidget* m_column;
    QVBoxLayout* m_columnLayout;
    TimerSource::Id m_redrawTimer = 0;
    QPointer<StickyNoteEditor> m_editor;
    QList<StickyNote> m_notes;
    QList<StickyNoteCard*> m_cards;
    bool m_loading = true;
    bool m_showEnd = false;
};
