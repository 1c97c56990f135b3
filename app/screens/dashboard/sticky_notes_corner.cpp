#include "screens/dashboard/sticky_notes_corner.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "screens/dashboard/sticky_note_card.h"
#include "screens/dashboard/sticky_note_editor.h"
#include "services/sticky_note_requests.h"
#include "services/sticky_note_store.h"
#include "utils/friendly_error.h"
#include "widgets/snack_bar.h"

StickyNotesCorner::StickyNotesCorner(QWidget* host) : QWidget(host), m_host(host)
{
    setObjectName(QStringLiteral("stickyNotesCorner"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    m_column = new QWidget;
    m_column->setAttribute(Qt::WA_TranslucentBackground);
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setContentsMargins(0, 0, 0, 0);
    m_columnLayout->setSpacing(kGap);
    m_scroll->setWidget(m_column);
    layout->addWidget(m_scroll);
    hide();
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this](int, int maximum) {
                if (m_showEnd && maximum > 0) {
                    m_showEnd = false;
                    m_scroll->verticalScrollBar()->setValue(maximum);
                }
            });

    host->installEventFilter(this);
    connect(&StickyNoteRequests::instance(), &StickyNoteRequests::changed, this,
            [this] { showEditor(std::nullopt); });
    scheduleRedraw();
    reload();
}

StickyNotesCorner::~StickyNotesCorner()
{
    TimerSource::instance().stop(m_redrawTimer);
}

void StickyNotesCorner::scheduleRedraw()
{
    m_redrawTimer = TimerSource::instance().start(kRedrawMs, [this] {
        redraw();
        scheduleRedraw();
    });
}

void StickyNotesCorner::reload()
{
    try {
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
    for (const StickyNote& note : m_notes) {
        auto* card = new StickyNoteCard(note, m_column);
        connect(card, &StickyNoteCard::tapped, this, [this, note] { tap(note); });
        m_columnLayout->addWidget(card, 0, Qt::AlignRight);
        m_cards.append(card);
    }
    setVisible(!m_loading && !m_notes.isEmpty());
    place();
    // The bottom end first, once the new column has its height.
    m_showEnd = true;
    m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum());
}

void StickyNotesCorner::place()
{
    int height = 0;
    for (const StickyNoteCard* card : m_cards) {
        height += card->sizeHint().height() + kGap;
    }
    height = std::min(std::max(0, height - kGap), kMaxHeight);
    const int width = StickyNoteCard::kWidth + 14;
    setGeometry(m_host->width() - kMargin - width, m_host->height() - kMargin - height, width,
                height);
    raise();
}

void StickyNotesCorner::redraw()
{
    for (StickyNoteCard* card : m_cards) {
        card->refreshDue();
    }
}

bool StickyNotesCorner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host &&
        (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
        // A page added to the host must not cover the board.
        QTimer::singleShot(0, this, &StickyNotesCorner::place);
    }
    return QWidget::eventFilter(watched, event);
}

void StickyNotesCorner::tap(const StickyNote& note)
{
    StickyNote current = note;
    if (note.isDue()) {
        try {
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
    if (!m_host->isVisible() || m_editor) {
        return;
    }
    m_editor = new StickyNoteEditor(existing, m_host);
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_editor, &QDialog::finished, this, &StickyNotesCorner::finishEditor);
    m_editor->open();
}

void StickyNotesCorner::finishEditor(int result)
{
    auto* editor = qobject_cast<StickyNoteEditor*>(sender());
    if (!editor) {
        return;
    }
    try {
        if (result == StickyNoteEditor::Deleted && editor->existing()) {
            StickyNoteStore::remove(*editor->existing());
            reload();
        } else if (result == StickyNoteEditor::Saved) {
            if (StickyNoteStore::save(editor->existing(), editor->draft())) {
                reload();
            }
        }
    } catch (const std::exception& error) {
        SnackBar::show(m_host, friendlyError(error));
    }
}
