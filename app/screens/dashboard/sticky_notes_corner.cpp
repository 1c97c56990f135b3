/*
 * Shows the stored sticky notes as a foldable column of cards and keeps the cards in step with the
 * store. reload() reads the store into m_notes, rebuild() turns that list into cards, and
 * showFold() fits the toggle and the width to the fold. A tapped card or a StickyNoteRequests
 * signal ends in showEditor(), whose write callback saves or deletes and then calls reload()
 * again. Beside that, a timer that restarts itself refreshes the due state of the cards, and an
 * event filter on the host picks the fold until m_chosenFold is set.
 */
#include "screens/dashboard/sticky_notes_corner.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "screens/dashboard/sticky_note_card.h"
#include "screens/dashboard/sticky_note_editor.h"
#include "services/sticky_note_requests.h"
#include "services/sticky_note_store.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "widgets/edge_layout.h"
#include "widgets/edged_ground.h"
#include "widgets/scroll_page.h"
#include "widgets/snack_bar.h"

StickyNotesCorner::StickyNotesCorner(QWidget* host) : QWidget(host), m_host(host)
{
    setObjectName(QStringLiteral("stickyNotesCorner"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto* layout = paddedColumn(this, {kMargin, kMargin, kMargin, kMargin}, kGap);
    m_toggle = new QToolButton(this);
    m_toggle->setObjectName(QStringLiteral("stickyNotesToggle"));
    m_toggle->setAutoRaise(true);
    m_toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Storing the choice in m_chosenFold ends the width rule in eventFilter(), so a later resize
    // of the host no longer overrides the user.
    connect(m_toggle, &QToolButton::clicked, this, [this] {
        m_chosenFold = !m_folded;
        setFolded(*m_chosenFold);
    });
    layout->addWidget(m_toggle);
    const ScrollPage::Column notes = ScrollPage::column(this, {}, kGap);
    m_scroll = notes.scroll;
    m_column = notes.page;
    m_columnLayout = notes.layout;
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    // The stretch stays the last item: rebuild() inserts its cards from index 0, in front of it,
    // so a few cards gather at the top instead of spreading out.
    m_columnLayout->addStretch();
    layout->addWidget(m_scroll, 1);
    // Hidden until rebuild() has notes to show; with an empty list it stays hidden.
    hide();
    host->installEventFilter(this);

    connect(&StickyNoteRequests::instance(), &StickyNoteRequests::changed, this,
            [this] { showEditor(std::nullopt); });
    scheduleRedraw();
    reload();
}

StickyNotesCorner::~StickyNotesCorner()
{
    // The pending callback captures this, so it must not fire once the widget is gone.
    TimerSource::instance().stop(m_redrawTimer);
}

void StickyNotesCorner::scheduleRedraw()
{
    // Each run starts the next one and stores the new id, so the destructor stops the timer that
    // is pending at that moment.
    m_redrawTimer = TimerSource::instance().start(kRedrawMs, [this] {
        redraw();
        scheduleRedraw();
    });
}

void StickyNotesCorner::reload()
{
    try {
        // Assigned only when load() returns: after a failed read the previous notes and cards stay
        // as they were.
        m_notes = StickyNoteStore::load();
    } catch (const std::exception& error) {
        SnackBar::show(m_host, friendlyError(error));
        return;
    }
    m_loading = false;
    rebuild();
}

void StickyNotesCorner::rebuild()
{
    for (StickyNoteCard* card : m_cards) {
        m_columnLayout->removeWidget(card);
        card->hide();
        // Later: the tap being handled may come from this card.
        card->deleteLater();
    }
    m_cards.clear();
    int at = 0;
    for (const StickyNote& note : m_notes) {
        auto* card = new StickyNoteCard(note, m_column);
        // The lambda holds its own copy of the note, because tap() may call reload(), which
        // replaces m_notes while the tap is still being handled.
        connect(card, &StickyNoteCard::tapped, this, [this, note] { tap(note); });
        m_columnLayout->insertWidget(at++, card, 0, Qt::AlignHCenter);
        m_cards.append(card);
    }
    showFold();
    setVisible(!m_loading && !m_notes.isEmpty());
    m_scroll->verticalScrollBar()->setValue(0);
}

// Leaves m_chosenFold alone, so after a direct call the host's next resize may still change the
// fold; only the toggle makes it final.
void StickyNotesCorner::setFolded(bool folded)
{
    m_folded = folded;
    showFold();
}

void StickyNotesCorner::showFold()
{
    const QString count = QString::number(m_notes.size());
    m_toggle->setIcon(MaterialIcons::icon(QStringLiteral("sticky_note_2"),
                                          palette().color(QPalette::WindowText), 20));
    m_toggle->setText(m_folded ? count : QStringLiteral("Notlar (%1)  ›").arg(count));
    m_toggle->setToolTip(m_folded ? QStringLiteral("Notları göster")
                                  : QStringLiteral("Notları gizle"));
    m_scroll->setVisible(!m_folded);
    // Measured after the text is set, since the toggle's size hint depends on it: folded, the
    // strip is as wide as the bare count needs, plus both margins.
    const int width = m_folded ? m_toggle->sizeHint().width() + 2 * kMargin
                               : StickyNoteCard::kWidth + 14 + 2 * kMargin;
    setFixedWidth(width);
}

void StickyNotesCorner::redraw()
{
    for (StickyNoteCard* card : m_cards) {
        card->refreshDue();
    }
}

void StickyNotesCorner::paintEvent(QPaintEvent*)
{
    // A column of its own: its own ground and a line between it and the page.
    const auto& scheme = AppTheme::current().scheme;
    QPainter painter(this);
    paintEdgedGround(painter, rect(), scheme.surfaceContainerLow, Qt::LeftEdge,
                     scheme.outlineVariant);
}

bool StickyNotesCorner::eventFilter(QObject* watched, QEvent* event)
{
    // Until the user chooses, the host's width decides whether the column is open.
    if (watched == m_host && event->type() == QEvent::Resize && !m_chosenFold) {
        // A host 1199 wide folds the column, one 1200 wide opens it. Nothing is laid out again
        // while the answer stays the same.
        const bool folded = m_host->width() < kOpenFromWidth;
        if (folded != m_folded) {
            setFolded(folded);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StickyNotesCorner::tap(const StickyNote& note)
{
    StickyNote current = note;
    if (note.isDue()) {
        try {
            // The editor must open on the note as acknowledge() returns it, not on the card's
            // older copy. If that fails, the editor does not open.
            current = StickyNoteStore::acknowledge(note);
        } catch (const std::exception& error) {
            SnackBar::show(m_host, friendlyError(error));
            return;
        }
        reload();
    }
    if (isVisible() || m_host->isVisible()) {
        showEditor(current);
    }
}

void StickyNotesCorner::showEditor(const std::optional<StickyNote>& existing)
{
    // One editor at a time: m_editor is a QPointer and turns null by itself once the closed dialog
    // is deleted, which WA_DeleteOnClose brings about.
    if (!m_host->isVisible() || m_editor) {
        return;
    }
    m_editor = new StickyNoteEditor(existing, m_host);
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    m_editor->setWrite([this](int result) { return write(result); });
    // open() returns at once, so the outcome arrives through the write callback and not as a
    // return value here.
    m_editor->open();
}

bool StickyNotesCorner::write(int result)
{
    try {
        if (result == StickyNoteEditor::Deleted && m_editor->existing()) {
            StickyNoteStore::remove(*m_editor->existing());
            reload();
        } else if (result == StickyNoteEditor::Saved) {
            // An empty existing() means a new note. When save() returns false without throwing,
            // the reload is skipped but the editor still closes.
            if (StickyNoteStore::save(m_editor->existing(), m_editor->draft())) {
                reload();
            }
        }
    } catch (const std::exception& error) {
        SnackBar::show(m_editor, friendlyError(error));
        return false;
    }
    return true;
}
