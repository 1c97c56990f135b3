#include "screens/dashboard/sticky_note_card.h"

#include <QDateTime>
#include <QEvent>
#include <QLocale>
#include <QPainter>
#include <QVariantAnimation>

#include "screens/dashboard/dashboard_card.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "utils/turkish_format.h"
#include "widgets/elided_lines.h"

namespace {
constexpr int kPadding = 10;
constexpr int kMaxLines = 3;

QFont textFont(const QFont& base)
{
    return DashboardCard::sized(base, 12.5);
}

QFont reminderFont(const QFont& base)
{
    return DashboardCard::sized(base, 10, QFont::DemiBold);
}

}  // namespace

StickyNoteCard::StickyNoteCard(const StickyNote& note, QWidget* parent)
    : TapCard(parent), m_note(note), m_pulse(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("stickyNoteCard"));
    setFixedWidth(kWidth);
    // As high as its lines, also in a column shorter than all the cards.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pulse->setStartValue(0.0);
    m_pulse->setEndValue(1.0);
    m_pulse->setDuration(kPulseMs);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_pulseOpacity = value.toDouble();
        update();
    });
    // There and back, over and over.
    connect(m_pulse, &QVariantAnimation::finished, this, [this] {
        m_pulse->setDirection(m_pulse->direction() == QAbstractAnimation::Forward
                                  ? QAbstractAnimation::Backward
                                  : QAbstractAnimation::Forward);
        m_pulse->start();
    });
    wrapText();
    refreshDue();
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

bool StickyNoteCard::isPulsing() const
{
    return m_pulse->state() == QAbstractAnimation::Running;
}

void StickyNoteCard::refreshDue()
{
    if (m_note.isDue() && !isPulsing()) {
        m_pulse->start();
    } else if (!m_note.isDue() && isPulsing()) {
        m_pulse->stop();
        m_pulseOpacity = 0;
    }
    update();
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

void StickyNoteCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF paper = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 30));
    painter.drawRoundedRect(paper.translated(0, 1.5), 4, 4);
    painter.setBrush(stickyNotePaper(m_note.color));
    painter.drawRoundedRect(paper, 4, 4);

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
    const QColor accent = stickyNoteAccent(m_note.color);
    if (m_note.reminderAt) {
        const QFont small = reminderFont(this->font());
        const int h = QFontMetrics(small).height();
        painter.drawPixmap(kPadding, y + 4,
                           MaterialIcons::pixmap(QStringLiteral("alarm"), accent, h));
        painter.setFont(small);
        painter.setPen(accent);
        painter.drawText(QRect(kPadding + h + 4, y + 4, kWidth - 2 * kPadding - h - 4, h),
                         Qt::AlignLeft | Qt::AlignVCenter, reminderText());
    }
    if (m_pulseOpacity > 0) {
        painter.setPen(QPen(withAlpha(accent, m_pulseOpacity), 2.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(paper, 4, 4);
    }
}
