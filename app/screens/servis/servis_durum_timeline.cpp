/*
 * Draws a request's progress as four icons with words beneath and chevrons between them.
 * currentIndex() maps the request's state to a step, and paintEvent() compares each step with it
 * to pick colours, icon and weight. The size hint and the painting share stepWidth(), so the space
 * asked for matches what is drawn.
 */
#include "screens/servis/servis_durum_timeline.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <iterator>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kMinStepWidth = 78;
constexpr int kStepPadding = 12;
constexpr int kChevronWidth = 18;
constexpr int kRadius = 14;
constexpr int kHeight = 58;

// A step says its state's own word, the one the request's header shows.
struct Step {
    ServisDurumu durum;
    const char* icon;
};
// The order is that of the numbers returned by currentIndex(); the two must change together, as
// must the counts of 4 and 3 in sizeHint() and paintEvent().
const Step kSteps[] = {{ServisDurumu::beklemede, "hourglass_empty"},
                       {ServisDurumu::atandi, "person_pin_circle"},
                       {ServisDurumu::devamEdiyor, "build"},
                       {ServisDurumu::tamamlandi, "task_alt"}};

QFont stepFont(bool current)
{
    return AppTheme::current().font(11, current ? 700 : 400);
}

// Every step as wide as the widest word in bold needs, at least 78.
int stepWidth()
{
    // Measured in bold for every step, so the layout does not shift with the step that is current.
    // A widest word of 60 pixels gives 72 and is raised to 78; one of 80 gives 92.
    const QFontMetrics metrics(stepFont(true));
    int width = kMinStepWidth;
    for (int step = 0; step < int(std::size(kSteps)); ++step) {
        width = std::max(
            width, metrics.horizontalAdvance(ServisDurumTimeline::stepLabel(step)) + kStepPadding);
    }
    return width;
}

}  // namespace

ServisDurumTimeline::ServisDurumTimeline(ServisDurumu durum, QWidget* parent)
    : QWidget(parent), m_durum(durum)
{
    setObjectName(QStringLiteral("detailTimeline"));
}

int ServisDurumTimeline::currentIndex(ServisDurumu durum)
{
    switch (durum) {
    case ServisDurumu::beklemede:
        return 0;
    case ServisDurumu::atandi:
        return 1;
    case ServisDurumu::devamEdiyor:
    // Work finished in the field still waits for the office, so it shares the step of work in
    // progress instead of reaching the last one.
    case ServisDurumu::sahaTamamlandi:
        return 2;
    case ServisDurumu::tamamlandi:
        return 3;
    case ServisDurumu::iptal:
        return -1;
    }
    return -1;
}

QString ServisDurumTimeline::stepLabel(int step)
{
    if (step < 0 || step >= int(std::size(kSteps))) {
        return {};
    }
    return servisDurumuLabel(kSteps[step].durum);
}

QSize ServisDurumTimeline::sizeHint() const
{
    // At the minimum step width this is 4 * 78 + 3 * 18 = 366 pixels wide. The state plays no
    // part, so a cancelled request asks for the same space although nothing is painted.
    return {4 * stepWidth() + 3 * kChevronWidth, kHeight};
}

void ServisDurumTimeline::paintEvent(QPaintEvent*)
{
    const int current = currentIndex();
    if (current < 0) {
        return;
    }
    const int width = stepWidth();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    int left = 0;
    for (int i = 0; i < 4; ++i) {
        const bool reached = i <= current;
        const QColor color = reached ? Shade::blue700 : Shade::grey500;
        const QColor fill = reached ? withAlpha(Shade::blue700, 0.15) : Shade::grey100;
        // With 78-pixel steps the first centre is at x 39, y 16, so the circle spans y 2 to 30 and
        // the word below it starts at 34.
        const QPoint centre(left + width / 2, kRadius + 2);
        TilePainter::dot(
            &painter, QRect(centre.x() - kRadius, centre.y() - kRadius, 2 * kRadius, 2 * kRadius),
            fill);
        // Only steps before the current one get the tick; at the last step the current one keeps
        // its own icon, even though the request is complete.
        const QString icon =
            i < current ? QStringLiteral("check") : QString::fromLatin1(kSteps[i].icon);
        painter.drawPixmap(centre.x() - 8, centre.y() - 8, MaterialIcons::pixmap(icon, color, 16));
        painter.setFont(stepFont(i == current));
        painter.setPen(color);
        painter.drawText(QRect(left, 2 * kRadius + 6, width, 18), Qt::AlignCenter, stepLabel(i));
        left += width;
        // Three gaps lie between four steps, so no chevron follows the last. It is blue only when
        // the step after it has been reached.
        if (i < 3) {
            painter.drawPixmap(
                left + 1, centre.y() - 8,
                MaterialIcons::pixmap(QStringLiteral("chevron_right"),
                                      i < current ? Shade::blue400 : Shade::grey400, 16));
            left += kChevronWidth;
        }
    }
}
