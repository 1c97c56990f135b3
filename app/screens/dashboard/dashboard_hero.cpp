/*
 * Lays out the dashboard's header card and paints its dark ground. The constructor builds the
 * labels once from the counts it is given, so new counts need a new card. The ground has two ways
 * to the screen, both through paintGround: the shadow effect can draw it as its backdrop together
 * with the shadow, and otherwise paintEvent draws it from a pixmap kept by the card.
 */
#include "screens/dashboard/dashboard_hero.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include <tuple>

#include "models/company_info.h"
#include "screens/dashboard/dashboard_card.h"
#include "theme/app_theme.h"
#include "theme/cut_corner_clipper.h"
#include "theme/orvo_mark.h"
#include "utils/turkish_format.h"
#include "widgets/edge_layout.h"
#include "widgets/still_shadow_effect.h"

namespace {

const QColor kTop(0x22, 0x34, 0x4F);
const QColor kBottom(0x0E, 0x18, 0x26);
const QColor kMarkBox(0xC1, 0x62, 0x2D);
const CutCornerClipper kClipper(22, 16);

QLabel* whiteLabel(const QString& text, int pointSize, QFont::Weight weight, double opacity,
                   QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(DashboardCard::sized(label->font(), pointSize, weight));
    // The transparent background lets the gradient and the grid show behind the text.
    label->setStyleSheet(
        QStringLiteral("color: rgba(255, 255, 255, %1); background: transparent;").arg(opacity));
    return label;
}

QWidget* countColumn(int value, const QString& caption, const QString& name, QWidget* parent)
{
    auto* column = new QWidget(parent);
    auto* layout = edgeColumn(column, 2);
    auto* number = whiteLabel(TurkishFormat::formatCount(value), 24, QFont::Bold, 1, column);
    number->setObjectName(name);
    number->setAlignment(Qt::AlignCenter);
    auto* text = whiteLabel(caption, 12, QFont::Normal, 0.8, column);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(number);
    layout->addWidget(text);
    return column;
}

// The card's ground: the gradient in its cut-corner shape with the blueprint grid over it.
void paintGround(QPainter& painter, const QSize& size)
{
    const QRect rect(QPoint(0, 0), size);
    // The clip, pen and render hints are put back at the end, as the painter may be lent by the
    // shadow effect.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(kClipper.clip(size));
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, kTop);
    gradient.setColorAt(1, kBottom);
    painter.fillRect(rect, gradient);
    // Smoothing is off for the grid so that its one-pixel lines stay sharp instead of spreading
    // over two pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(255, 255, 255, 13), 1));
    // Lines fall at 0, 18, 36 and so on, short of the far edge; the clip set above trims them at
    // the cut corners.
    for (int x = 0; x < size.width(); x += DashboardHero::kGridStep) {
        painter.drawLine(x, 0, x, size.height());
    }
    for (int y = 0; y < size.height(); y += DashboardHero::kGridStep) {
        painter.drawLine(0, y, size.width(), y);
    }
    painter.restore();
}

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedSize(1, 34);
    line->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 0.25);"));
    return line;
}

}  // namespace

DashboardHero::DashboardHero(int personCount, int documentCount, int typeCount, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dashboardHero"));
    // Blurred once: the page fades in and redrew the blur every frame.
    auto* shadow = new StillShadowEffect(this, this);
    shadow->setColor(withAlpha(kTop, 0.35));
    shadow->setOffset(0, 8);
    shadow->setBlurRadius(18);
    // Hands the ground to the effect under a shared name. Once the effect draws it, paintEvent
    // leaves it out.
    shadow->setBackdrop(QStringLiteral("dashboardHero"), &paintGround);
    // The widget takes ownership of the effect, and paintEvent finds it again through
    // graphicsEffect().
    setGraphicsEffect(shadow);

    auto* column = paddedColumn(this, {20, 18, 20, 18}, 6);
    auto* brand = new QHBoxLayout;
    auto* markBox = new QFrame(this);
    markBox->setFixedSize(32, 32);
    markBox->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 6px;").arg(kMarkBox.name()));
    auto* markLayout = edgeRow(markBox);
    markLayout->addWidget(new OrvoMark(22, Qt::white, markBox), 0, Qt::AlignCenter);
    brand->addWidget(markBox);
    auto* word = whiteLabel(QStringLiteral("ORVANTA"), 19, QFont::Bold, 1, this);
    // font() gives a read-only reference, so the spacing is set on a copy that is then handed
    // back.
    QFont wordFont = word->font();
    wordFont.setLetterSpacing(QFont::AbsoluteSpacing, 3.2);
    word->setFont(wordFont);
    brand->addWidget(word);
    brand->addStretch();
    column->addLayout(brand);

    const QString company = CompanyInfo::getName();
    // A firm without a name gets no label at all, so no empty line and no extra column spacing are
    // left.
    if (!company.isEmpty()) {
        auto* name = whiteLabel(company, 16, QFont::DemiBold, 1, this);
        name->setObjectName(QStringLiteral("heroCompanyName"));
        column->addWidget(name);
    }
    column->addWidget(
        whiteLabel(QStringLiteral("İşletme yönetim merkezi"), 13, QFont::Normal, 0.78, this));
    column->addSpacing(8);
    auto* counts = new QHBoxLayout;
    const std::tuple<int, QString, QString> shown[] = {
        {documentCount, QStringLiteral("Belge"), QStringLiteral("heroDocumentCount")},
        {personCount, QStringLiteral("Kişi/Firma"), QStringLiteral("heroPersonCount")},
        {typeCount, QStringLiteral("Kategori"), QStringLiteral("heroTypeCount")}};
    for (const auto& [value, caption, name] : shown) {
        // The layout is empty only for the first count, so dividers stand between the columns:
        // three counts make five items, with no line at either end.
        if (counts->count() > 0) {
            counts->addWidget(divider(this));
        }
        // Equal stretch shares the width evenly between the counts, however long their captions
        // are; the dividers keep their single pixel.
        counts->addWidget(countColumn(value, caption, name, this), 1);
    }
    column->addLayout(counts);
}

void DashboardHero::paintEvent(QPaintEvent*)
{
    // The shadow's picture holds the ground too, drawn once per size for every dashboard.
    if (const auto* shadow = qobject_cast<const StillShadowEffect*>(graphicsEffect());
        shadow && shadow->drawsBackdrop()) {
        // Drawing here as well would lay the ground down twice. The labels are child widgets and
        // still paint themselves.
        return;
    }
    // Drawn once per size: the card's shadow may redraw it every frame.
    const qreal ratio = devicePixelRatioF();
    // The kept picture serves while both its logical size and its pixel ratio match. The ratio is
    // compared too, as it can change when the window moves to another screen.
    if (m_background.isNull() || m_background.deviceIndependentSize() != QSizeF(size()) ||
        m_background.devicePixelRatio() != ratio) {
        // The pixmap is made in device pixels: a card of 300 by 150 at ratio 2 needs 600 by 300.
        // With the ratio set before the painter opens, paintGround can go on working in logical
        // sizes.
        m_background = QPixmap(size() * ratio);
        m_background.setDevicePixelRatio(ratio);
        // A new pixmap's content is undefined, and the clip leaves the cut corners unpainted, so
        // they must be cleared to stay see-through.
        m_background.fill(Qt::transparent);
        QPainter painter(&m_background);
        paintGround(painter, size());
    }
    QPainter(this).drawPixmap(0, 0, m_background);
}
