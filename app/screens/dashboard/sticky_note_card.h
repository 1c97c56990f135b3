#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWindow>

#include "models/sticky_note.h"
#include "widgets/tap_card.h"

class QRegion;

// One note of the board: its paper, up to three lines of text and the reminder time; a due
// note pulses an accent border. A tap anywhere emits tapped.
//
// The card is drawn once into a picture and shown from it: its rounded, antialiased paper made
// the window's thread wait on Qt's painting threads at every page switch. The pulse repaints
// the border ring alone, a few times a second, and rests while the window is hidden, minimised
// or not the active one.
class StickyNoteCard : public TapCard {
    Q_OBJECT
public:
    static constexpr int kWidth = 168;
    // From transparent to the full accent, then back as long again.
    static constexpr int kPulseMs = 700;
    // The pulse goes up and down in a few steps, seven a second: a glow that costs the idle
    // window next to nothing, far from the screen's sixty frames.
    static constexpr int kPulseSteps = 5;
    static constexpr int kPulseStepMs = kPulseMs / kPulseSteps;
    static constexpr qreal kBorderWidth = 2.5;

    explicit StickyNoteCard(const StickyNote& note, QWidget* parent = nullptr);
    ~StickyNoteCard() override;

    const StickyNote& note() const { return m_note; }
    // The note is due and its border pulses (while it can be seen).
    bool isPulsing() const { return m_due; }
    // The pulse's steps are running: the note is due and the card can be seen in the active
    // window.
    bool isAnimating() const { return m_animating; }
    // Starts or stops the pulse as the note is due now; repaints only on a change.
    void refreshDue();
    // The part of the card that a step of the pulse repaints.
    QRegion borderRing() const;

    // How many times any card's face was drawn; a test seam.
    static int faceDraws();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The names of the card's pictures in the pixmap cache, made again only when what they
    // depend on changes.
    struct Keys {
        QSize size;
        qreal ratio = 0;
        QRgb ground = 0;
        QString face;
        QString ring;
    };
    const Keys& keys() const;
    // The board's ground, which the card's picture stands on.
    static QColor boardGround();
    // Lays the text out again; done on a font change only.
    void wrapText();
    // The paper with its text, from the cache, drawn when missing.
    QPixmap face() const;
    QPixmap ring() const;
    // Follows the window the card is shown in: its activation, showing and minimising.
    void watchWindow();
    // Runs the pulse's steps exactly while they can be seen.
    void followVisibility();
    void animate(bool on);
    void step();
    qreal pulseOpacity() const;

    StickyNote m_note;
    QString m_reminderText;
    QStringList m_lines;
    mutable Keys m_keys;
    bool m_due = false;
    bool m_animating = false;
    QMetaObject::Connection m_step;
    qreal m_drawnOpacity = 0;
    QPointer<QWindow> m_watchedWindow;
};
