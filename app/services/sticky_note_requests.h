#pragma once

#include <QObject>

// Program-wide requests for a new sticky note: each request counts up, and every live board
// opens its editor for a new note.
class StickyNoteRequests : public QObject {
    Q_OBJECT
public:
    static StickyNoteRequests& instance();
    static void requestAdd();

    int ticks() const { return m_ticks; }

signals:
    void changed(int ticks);

private:
    StickyNoteRequests() = default;
    int m_ticks = 0;
};
