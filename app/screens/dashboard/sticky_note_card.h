#pragma once

#include "models/sticky_note.h"
#include "widgets/tap_card.h"

class QVariantAnimation;

// One note of the board: its paper, up to three lines of text and the reminder time; a due
// note pulses an accent border. A tap anywhere emits tapped.
class StickyNoteCard : public TapCard {
    Q_OBJECT
public:
    static constexpr int kWidth = 168;
    static constexpr int kPulseMs = 700;

    explicit StickyNoteCard(const StickyNote& note, QWidget* parent = nullptr);

    const StickyNote& note() const { return m_note; }
    bool isPulsing() const;
    // Starts or stops the pulse as the note is due now.
    void refreshDue();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString reminderText() const;
    // Lays the text out again; the pulse repaints many times a second, the text stays.
    void wrapText();

    StickyNote m_note;
    QStringList m_lines;
    QVariantAnimation* m_pulse;
    double m_pulseOpacity = 0;
};
