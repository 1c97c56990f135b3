#pragma once

#include <QDialog>
#include <QList>

#include <functional>
#include <optional>

#include "models/sticky_note.h"
#include "services/sticky_note_store.h"

class QPlainTextEdit;
class QPushButton;

// "Yeni Not" / "Notu Düzenle": the text, one of four colours and an optional reminder date
// and time. Closes with Save, Delete (existing notes only) or rejected; with a write set, Save
// and Delete close only once it worked.
class StickyNoteEditor : public QDialog {
    Q_OBJECT
public:
    enum Result { Deleted = 2, Saved = 3 };

    explicit StickyNoteEditor(const std::optional<StickyNote>& existing, QWidget* parent = nullptr);

    StickyNoteDraft draft() const;
    const std::optional<StickyNote>& existing() const { return m_existing; }
    void setText(const QString& text);
    void setColor(StickyNoteColor color);
    void setReminder(std::optional<QDate> date, std::optional<QTime> time);
    // Runs on Save or Delete with the result; false keeps the editor open.
    void setWrite(std::function<bool(int)> write) { m_write = std::move(write); }

private:
    void finish(int result);
    void refreshReminder();
    void pickDate();
    void pickTime();

    std::optional<StickyNote> m_existing;
    QPlainTextEdit* m_text;
    QList<QPushButton*> m_colors;
    QPushButton* m_date;
    QPushButton* m_time;
    QPushButton* m_clear;
    StickyNoteColor m_color = StickyNoteColor::sari;
    std::optional<QDate> m_chosenDate;
    std::optional<QTime> m_chosenTime;
    std::function<bool(int)> m_write;
};
