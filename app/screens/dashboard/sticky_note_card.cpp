#include "screens/dashboard/sticky_note_card.h"

#include <QDateTime>
#include <QEvent>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QRegion>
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

QFont textFont(const QFont& base)
{
    return DashboardCard::sized(base, 12.5);
}

QFont reminderFont(const QFont& base)
{
    return DashboardCard::sized(base, 10, QFont::DemiBold);
}

QRectF paperOf(const QRect& card)
{
    return QRectF(card).adjusted(kPaperInset, kPaperInset, -kPaperInset, -kPaperInset);
}

// A transparent picture of the card's size, sharp on the screen it is shown on.
QPixmap blankPicture(const QSize& size, qreal ratio)
{
    QPixmap picture(
        QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))));
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    return picture;
}

}  // namespace

StickyNoteCard::StickyNoteCard(const StickyNote& note, QWidget* parent)
    : TapCard(parent), m_note(note)
{
    setObjectName(QStringLiteral("stickyNoteCard"));
    setFixedWidth(kWidth);
    // As high as its lines, also in a column shorter than all the cards.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pulse.setInterval(kPulseStepMs);
    m_pulse.setTimerType(Qt::CoarseTimer);
    connect(&m_pulse, &QTimer::timeout, this, &StickyNoteCard::step);
    wrapText();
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
        updateGeometry();
    }
    TapCard::changeEvent(event);
}

void StickyNoteCard::showEvent(QShowEvent* event)
{
    TapCard::showEvent(event);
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
    if (seen && !m_pulse.isActive()) {
        m_pulseClock.start();
        m_pulse.start();
    } else if (!seen && m_pulse.isActive()) {
        m_pulse.stop();
    }
}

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

qreal StickyNoteCard::pulseOpacity() const
{
    const qint64 at = m_pulseClock.elapsed() % (2 * kPulseMs);
    return (at < kPulseMs ? at : 2 * kPulseMs - at) / qreal(kPulseMs);
}

void StickyNoteCard::step()
{
    const qreal opacity = pulseOpacity();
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
    return QRegion(rect()) - QRegion(rect().adjusted(reach, reach, -reach, -reach));
}

QString StickyNoteCard::reminderText() const
{
    if (!m_note.reminderAt) {
        return {};
    }
    return TurkishFormat::locale().toString(QDateTime::fromMSecsSinceEpoch(*m_note.reminderAt),
                                            QStringLiteral("d MMM HH:mm"));
}

QSize StickyNoteCard::sizeHint() const
{
    int height = 2 * kPadding + int(m_lines.size()) * QFontMetrics(textFont(font())).lineSpacing();
    if (m_note.reminderAt) {
        height += 4 + QFontMetrics(reminderFont(this->font())).height();
    }
    return {kWidth, height};
}

QString StickyNoteCard::cacheKey(const char* kind) const
{
    return QStringLiteral("stickyNote/%1/%2x%3@%4/%5/%6/%7/%8/%9")
        .arg(QLatin1String(kind))
        .arg(width())
        .arg(height())
        .arg(devicePixelRatioF())
        .arg(int(m_note.color))
        .arg(AppTheme::current().isDark() ? 1 : 0)
        .arg(font().key(), reminderText(), m_lines.join(QLatin1Char('\n')));
}

QPixmap StickyNoteCard::face() const
{
    const QString key = cacheKey("face");
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) {
        return picture;
    }
    ++g_faceDraws;
    picture = blankPicture(size(), devicePixelRatioF());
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
        painter.drawPixmap(kPadding, y + 4,
                           MaterialIcons::pixmap(QStringLiteral("alarm"), accent, h));
        painter.setFont(small);
        painter.setPen(accent);
        painter.drawText(QRect(kPadding + h + 4, y + 4, kWidth - 2 * kPadding - h - 4, h),
                         Qt::AlignLeft | Qt::AlignVCenter, reminderText());
    }
    painter.end();
    QPixmapCache::insert(key, picture);
    return picture;
}

QPixmap StickyNoteCard::ring() const
{
    const QString key = QStringLiteral("stickyNote/ring/%1x%2@%3/%4")
                            .arg(width())
                            .arg(height())
                            .arg(devicePixelRatioF())
                            .arg(int(m_note.color));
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

void StickyNoteCard::paintEvent(QPaintEvent*)
{
    // Pictures only: a plain copy, which never waits on Qt's painting threads.
    QPainter painter(this);
    painter.drawPixmap(0, 0, face());
    if (m_due && m_drawnOpacity > 0) {
        painter.setOpacity(m_drawnOpacity);
        painter.drawPixmap(0, 0, ring());
    }
}
