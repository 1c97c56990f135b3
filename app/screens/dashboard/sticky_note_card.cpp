/*
 * Paints a note from two cached pictures, an opaque face and a transparent border ring, and pulses
 * the ring by changing the opacity it is drawn with. Showing, hiding and window changes lead to
 * followVisibility, which joins the card to a shared timer or takes it off; each tick runs step,
 * which picks an opacity and asks for a repaint of the border band alone. The timer, its clock and
 * the count of pulsing cards are shared by the cards, so joins and leaves must stay balanced. The
 * text is wrapped before the size or the face is worked out, since both use the wrapped lines.
 */
#include "screens/dashboard/sticky_note_card.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QRegion>
#include <QTimer>
#include <QWindow>

#include <cmath>

#include "screens/dashboard/dashboard_card.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "utils/turkish_format.h"
#include "widgets/elided_lines.h"

namespace {
constexpr int kPadding = 10;
constexpr int kMaxLines = 3;
constexpr qreal kPaperInset = 1.5;
constexpr qreal kCorner = 4;

int g_faceDraws = 0;

// One timer steps every pulsing card, so that their steps are painted and sent to the screen
// together, and one clock keeps them in step. Made on first use, kept for the run.
QTimer& pulseTimer()
{
    static QTimer* const timer = [] {
        auto* made = new QTimer;
        made->setInterval(StickyNoteCard::kPulseStepMs);
        made->setTimerType(Qt::CoarseTimer);
        return made;
    }();
    return *timer;
}

// Invalid until animate() starts it for the first pulsing card; pulseOpacity() is reached only
// from a timer tick, so it reads a started clock.
QElapsedTimer& pulseClock()
{
    static QElapsedTimer clock;
    return clock;
}

// Cards now connected to the pulse timer. The timer runs while this is above zero.
int g_pulsingCards = 0;

QFont textFont(const QFont& base)
{
    return DashboardCard::sized(base, 12.5);
}

QFont reminderFont(const QFont& base)
{
    return DashboardCard::sized(base, 10, QFont::DemiBold);
}

// The inset leaves room around the paper: the border's outer half takes 2.5 / 2 = 1.25 pixels of
// the 1.5, and the shadow, shifted down by 1.5, ends exactly at the card's lower edge.
QRectF paperOf(const QRect& card)
{
    return QRectF(card).adjusted(kPaperInset, kPaperInset, -kPaperInset, -kPaperInset);
}

// A transparent picture of the card's size, sharp on the screen it is shown on.
QPixmap blankPicture(const QSize& size, qreal ratio)
{
    // QPixmap is sized in device pixels, rounded up so that no edge is cut off: 168 x 75 at ratio
    // 1.25 gives 210 x 94. With the ratio set below, painters still work in the card's logical
    // coordinates.
    QPixmap picture(
        QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))));
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    return picture;
}

}  // namespace

StickyNoteCard::StickyNoteCard(const StickyNote& note, QWidget* parent)
    : TapCard(parent),
      m_note(note),
      m_reminderText(note.reminderAt ? TurkishFormat::locale().toString(
                                           QDateTime::fromMSecsSinceEpoch(*note.reminderAt),
                                           QStringLiteral("d MMM HH:mm"))
                                     : QString())
{
    setObjectName(QStringLiteral("stickyNoteCard"));
    // Promises Qt that paintEvent fills the whole rect, so nothing is erased or painted beneath
    // the card first. The promise holds because face() starts from a solid ground.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedWidth(kWidth);
    // As high as its lines, also in a column shorter than all the cards.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    wrapText();
    // Sets the due state early, but the card is not visible yet, so the pulse itself starts from
    // showEvent.
    refreshDue();
}

int StickyNoteCard::faceDraws()
{
    return g_faceDraws;
}

void StickyNoteCard::wrapText()
{
    m_lines = elidedLines(m_note.text, textFont(font()), kWidth - 2 * kPadding, kMaxLines, true);
}

void StickyNoteCard::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        wrapText();
        // The font is part of the picture's name but is not among the values keys() compares, so
        // the name is emptied to force a new one.
        m_keys.face.clear();
        updateGeometry();
    }
    TapCard::changeEvent(event);
}

void StickyNoteCard::showEvent(QShowEvent* event)
{
    TapCard::showEvent(event);
    // The native window may not exist before the card is shown, and the card may have moved to
    // another window since the last time, so the handle is looked up at each show.
    watchWindow();
    followVisibility();
}

void StickyNoteCard::hideEvent(QHideEvent* event)
{
    TapCard::hideEvent(event);
    followVisibility();
}

void StickyNoteCard::watchWindow()
{
    QWindow* handle = window()->windowHandle();
    if (handle == m_watchedWindow) {
        return;
    }
    // Drops the connections made to the former window. If that window was destroyed, the QPointer
    // is already null and its connections are gone.
    if (m_watchedWindow) {
        disconnect(m_watchedWindow, nullptr, this, nullptr);
    }
    m_watchedWindow = handle;
    if (!handle) {
        return;
    }
    // Queued: after the window has taken its new state.
    connect(handle, &QWindow::activeChanged, this, &StickyNoteCard::followVisibility,
            Qt::QueuedConnection);
    connect(handle, &QWindow::visibleChanged, this, &StickyNoteCard::followVisibility,
            Qt::QueuedConnection);
    connect(handle, &QWindow::windowStateChanged, this, &StickyNoteCard::followVisibility,
            Qt::QueuedConnection);
}

void StickyNoteCard::followVisibility()
{
    const QWindow* handle = window()->windowHandle();
    const bool seen = m_due && isVisible() && handle && handle->isVisible() && handle->isActive() &&
                      !(handle->windowStates() & Qt::WindowMinimized);
    // animate() changes the shared count, so it is called only when the state really flips; a
    // repeated signal would otherwise count the card twice.
    if (seen != m_animating) {
        animate(seen);
    }
}

void StickyNoteCard::animate(bool on)
{
    m_animating = on;
    QTimer& timer = pulseTimer();
    if (on) {
        m_step = connect(&timer, &QTimer::timeout, this, &StickyNoteCard::step);
        // The first card to join restarts the clock at zero; a later one reads the running clock
        // and so falls in with the others. When the card leaves, m_drawnOpacity is kept, so a
        // resting border stays at its last strength.
        if (g_pulsingCards++ == 0) {
            pulseClock().start();
            timer.start();
        }
    } else {
        disconnect(m_step);
        if (--g_pulsingCards == 0) {
            timer.stop();
        }
    }
}

StickyNoteCard::~StickyNoteCard()
{
    // Qt drops the connection with the object, but not the card's share in g_pulsingCards; without
    // this the timer would go on ticking for no card.
    if (m_animating) {
        animate(false);
    }
}

// isDue() is read only here, so a reminder that falls due later shows at the next call. m_due must
// be set before followVisibility() reads it, and the opacity goes back to 0 so that a new pulse
// starts transparent and an ended one is wiped by the repaint.
void StickyNoteCard::refreshDue()
{
    const bool due = m_note.isDue();
    if (due == m_due) {
        return;
    }
    m_due = due;
    m_drawnOpacity = 0;
    followVisibility();
    update(borderRing());
}

// A triangle wave over 1400 ms, rounded to steps of 140 ms so that a slightly late tick still
// lands on a step. At 350 ms, 350 / 140 = 2.5 rounds to 3, giving 0.6; at 700 ms it is 1; at 1000
// ms the remaining 400 ms give 0.6 again.
qreal StickyNoteCard::pulseOpacity() const
{
    const qint64 at = pulseClock().elapsed() % (2 * kPulseMs);
    const qint64 step = qRound((at < kPulseMs ? at : 2 * kPulseMs - at) / qreal(kPulseStepMs));
    return step / qreal(kPulseSteps);
}

void StickyNoteCard::step()
{
    // A card scrolled out of the column's view waits until it is seen again.
    if (visibleRegion().isEmpty()) {
        return;
    }
    const qreal opacity = pulseOpacity();
    // Steps lie 0.2 apart, so a smaller difference means that two ticks rounded to the same step
    // and there is nothing new to paint.
    if (std::abs(opacity - m_drawnOpacity) < 0.01) {
        return;
    }
    m_drawnOpacity = opacity;
    update(borderRing());
}

QRegion StickyNoteCard::borderRing() const
{
    // The stroke's outer half, its inner half and a pixel of smoothing on each side.
    const int reach = int(std::ceil(kPaperInset + kBorderWidth)) + 1;
    // With reach = ceil(1.5 + 2.5) + 1 = 5, this is a band 5 pixels wide along each edge, made of
    // four rectangles; the stroke itself ends 2.75 pixels in.
    return QRegion(rect()) - QRegion(rect().adjusted(reach, reach, -reach, -reach));
}

// Must add up as face() draws: padding, the lines, then a gap of 4 and the reminder row if there
// is one, and padding again.
QSize StickyNoteCard::sizeHint() const
{
    int height = 2 * kPadding + int(m_lines.size()) * QFontMetrics(textFont(font())).lineSpacing();
    if (m_note.reminderAt) {
        height += 4 + QFontMetrics(reminderFont(this->font())).height();
    }
    return {kWidth, height};
}

const StickyNoteCard::Keys& StickyNoteCard::keys() const
{
    const qreal ratio = devicePixelRatioF();
    const QRgb ground = boardGround().rgba();
    if (m_keys.face.isEmpty() || m_keys.size != size() || m_keys.ratio != ratio ||
        m_keys.ground != ground) {
        const QString shape = QStringLiteral("stickyNote/%1x%2@%3/%4/")
                                  .arg(width())
                                  .arg(height())
                                  .arg(ratio)
                                  .arg(int(m_note.color));
        // Cards alike in these values share a picture. The ring's name leaves out text, font and
        // ground, which it does not depend on. The font key, reminder and note text go into one
        // arg() call, so that a "%3" typed in a note is not taken for a placeholder.
        m_keys = {size(), ratio, ground,
                  shape + QStringLiteral("face/%1/%2/%3/%4")
                              .arg(ground, 0, 16)
                              .arg(font().key(), m_reminderText, m_lines.join(QLatin1Char('\n'))),
                  shape + QStringLiteral("ring")};
    }
    return m_keys;
}

QColor StickyNoteCard::boardGround()
{
    return AppTheme::current().scheme.surfaceContainerLow;
}

QPixmap StickyNoteCard::face() const
{
    const QString& key = keys().face;
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) {
        return picture;
    }
    ++g_faceDraws;
    picture = blankPicture(size(), devicePixelRatioF());
    // On the board's ground, so that the card covers its whole rect and nothing under it is
    // painted again with it.
    picture.fill(boardGround());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF paper = paperOf(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 30));
    painter.drawRoundedRect(paper.translated(0, 1.5), kCorner, kCorner);
    painter.setBrush(stickyNotePaper(m_note.color));
    painter.drawRoundedRect(paper, kCorner, kCorner);

    const QFont font = textFont(this->font());
    painter.setFont(font);
    painter.setPen(Shade::grey900);
    const int lineHeight = QFontMetrics(font).lineSpacing();
    int y = kPadding;
    for (const QString& line : m_lines) {
        painter.drawText(QRect(kPadding, y, kWidth - 2 * kPadding, lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
    if (m_note.reminderAt) {
        const QColor accent = stickyNoteAccent(m_note.color);
        const QFont small = reminderFont(this->font());
        const int h = QFontMetrics(small).height();
        // The icon is a square as high as the reminder's font, so the text beside it starts at
        // kPadding + h + 4.
        painter.drawPixmap(kPadding, y + 4,
                           MaterialIcons::pixmap(QStringLiteral("alarm"), accent, h));
        painter.setFont(small);
        painter.setPen(accent);
        painter.drawText(QRect(kPadding + h + 4, y + 4, kWidth - 2 * kPadding - h - 4, h),
                         Qt::AlignLeft | Qt::AlignVCenter, m_reminderText);
    }
    // The painter has to let go of the picture before the cache shares it.
    painter.end();
    QPixmapCache::insert(key, picture);
    return picture;
}

// Drawn at full strength; paintEvent applies the pulse's opacity, so one picture serves each step.
QPixmap StickyNoteCard::ring() const
{
    const QString& key = keys().ring;
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) {
        return picture;
    }
    picture = blankPicture(size(), devicePixelRatioF());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(stickyNoteAccent(m_note.color), kBorderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(paperOf(rect()), kCorner, kCorner);
    painter.end();
    QPixmapCache::insert(key, picture);
    return picture;
}

void StickyNoteCard::paintEvent(QPaintEvent* event)
{
    // Pictures only, copied a rectangle at a time: a copy into a region of many rows (the
    // pulse's ring) would be split over Qt's painting threads and waited for.
    const QPixmap face = this->face();
    const QPixmap ring = m_due && m_drawnOpacity > 0 ? this->ring() : QPixmap();
    const qreal ratio = face.devicePixelRatio();
    QPainter painter(this);
    for (const QRect& part : event->region()) {
        // The source is in the picture's device pixels, the target in logical ones: at ratio 2, a
        // part at (10, 20) sized 40 x 5 is read from (20, 40), sized 80 x 10.
        const QRectF source(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio);
        painter.setClipRect(part);
        // Resets the opacity that the ring left behind in the previous rectangle.
        painter.setOpacity(1);
        painter.drawPixmap(QRectF(part), face, source);
        if (!ring.isNull()) {
            painter.setOpacity(m_drawnOpacity);
            painter.drawPixmap(QRectF(part), ring, source);
        }
    }
}
