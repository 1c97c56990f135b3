#include "screens/servis/servis_durum_timeline.h"

#include <QPainter>

#include <iterator>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kStepWidth = 78;
constexpr int kChevronWidth = 18;
constexpr int kRadius = 14;
constexpr int kHeight = 58;

// A step says its state's own word; only "Teknisyene Atandı" is too long for a step.
struct Step {
    ServisDurumu durum;
    const char* shortLabel;
    const char* icon;
};
const Step kSteps[] = {{ServisDurumu::beklemede, nullptr, "hourglass_empty"},
                       {ServisDurumu::atandi, "Atandı", "person_pin_circle"},
                       {ServisDurumu::devamEdiyor, nullptr, "build"},
                       {ServisDurumu::tamamlandi, nullptr, "task_alt"}};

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
    const Step& shown = kSteps[step];
    return shown.shortLabel ? QString::fromUtf8(shown.shortLabel) : servisDurumuLabel(shown.durum);
}

QSize ServisDurumTimeline::sizeHint() const
{
    return {4 * kStepWidth + 3 * kChevronWidth, kHeight};
}

void ServisDurumTimeline::paintEvent(QPaintEvent*)
{
    const int current = currentIndex();
    if (current < 0) {
        return;
    }
    const AppThemeData& theme = AppTheme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    int left = 0;
    for (int i = 0; i < 4; ++i) {
        const bool reached = i <= current;
        const QColor color = reached ? Shade::blue700 : Shade::grey500;
        const QColor fill = reached ? withAlpha(Shade::blue700, 0.15) : Shade::grey100;
        const QPoint centre(left + kStepWidth / 2, kRadius + 2);
        TilePainter::dot(
            &painter, QRect(centre.x() - kRadius, centre.y() - kRadius, 2 * kRadius, 2 * kRadius),
            fill);
        const QString icon =
            i < current ? QStringLiteral("check") : QString::fromLatin1(kSteps[i].icon);
        painter.drawPixmap(centre.x() - 8, centre.y() - 8, MaterialIcons::pixmap(icon, color, 16));
        QFont font = theme.font(11, i == current ? 700 : 400);
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(QRect(left, 2 * kRadius + 6, kStepWidth, 18), Qt::AlignCenter,
                         stepLabel(i));
        left += kStepWidth;
        if (i < 3) {
            painter.drawPixmap(
                left + 1, centre.y() - 8,
                MaterialIcons::pixmap(QStringLiteral("chevron_right"),
                                      i < current ? Shade::blue400 : Shade::grey400, 16));
            left += kChevronWidth;
        }
    }
}
