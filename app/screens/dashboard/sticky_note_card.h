#pragma once

#include "models/sticky_note.h"
#include "screens/dashboard/tap_card.h"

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

private:
    QString reminderText() const;

    StickyNote m_note;
    QVariantAnimation* m_pulse;
    double m_pulseOpacity = 0;
};
