#include "screens/performance/performance_quick_view.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "screens/cari/cari_badge.h"
#include "screens/persons/worker_rows.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int kReviewBadgeRadius = 28;

}  // namespace

PerformanceQuickView::PerformanceQuickView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("performanceQuickView"));
    setFixedWidth(kWidth);
    const auto& theme = AppTheme::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);

    auto* head = new QHBoxLayout;
    m_badge = new QLabel(this);
    m_badge->setObjectName(QStringLiteral("performanceQuickBadge"));
    m_badge->setFixedSize(2 * kReviewBadgeRadius, 2 * kReviewBadgeRadius);
    head->addWidget(m_badge);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("performanceQuickName"));
    m_name->setFont(theme.font(18, 700));
    m_name->setWordWrap(true);
    head->addWidget(m_name, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("performanceQuickClose"));
    close->setIcon(MaterialIcons::icon(QStringLiteral("close"), theme.scheme.onSurface, 20));
    close->setToolTip(QStringLiteral("Kapat"));
    close->setAccessibleName(QStringLiteral("Kapat"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &PerformanceQuickView::closeRequested);
    head->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(head);

    m_none = new QLabel(QStringLiteral("Henüz değerlendirilmedi"), this);
    m_none->setObjectName(QStringLiteral("performanceQuickNone"));
    m_none->setFont(theme.font(15, 500));
    column->addWidget(m_none);

    m_box = new QFrame(this);
    m_box->setObjectName(QStringLiteral("performanceQuickBox"));
    auto* box = new QVBoxLayout(m_box);
    box->setContentsMargins(14, 12, 14, 12);
    box->setSpacing(6);
    m_stars = new QLabel(m_box);
    m_stars->setObjectName(QStringLiteral("performanceQuickStars"));
    m_stars->setFont(theme.font(24, 700));
    box->addWidget(m_stars);
    m_period = new QLabel(m_box);
    m_period->setObjectName(QStringLiteral("performanceQuickPeriod"));
    m_period->setFont(theme.font(15, 700));
    box->addWidget(m_period);
    m_note = new QLabel(m_box);
    m_note->setObjectName(QStringLiteral("performanceQuickNote"));
    m_note->setWordWrap(true);
    m_note->setTextFormat(Qt::PlainText);
    box->addWidget(m_note);
    column->addWidget(m_box);

    column->addStretch(1);
    auto* open = new QPushButton(QStringLiteral("Tam Detayları Aç"), this);
    open->setObjectName(QStringLiteral("performanceQuickOpen"));
    open->setProperty("variant", QStringLiteral("filled"));
    open->setIcon(MaterialIcons::icon(QStringLiteral("open_in_new"), theme.scheme.onPrimary, 18));
    open->setMinimumHeight(44);
    connect(open, &QPushButton::clicked, this, [this] { emit openRequested(m_worker); });
    column->addWidget(open);
}

void PerformanceQuickView::setWorker(const Employee& worker,
                                     const std::optional<PerformanceReview>& latest)
{
    m_worker = worker;
    m_badge->setPixmap(CariBadge::pixmap(worker.fullName,
                                         QColor::fromRgba(QRgb(quint32(worker.color))),
                                         kReviewBadgeRadius, devicePixelRatioF()));
    m_name->setText(worker.fullName);
    m_none->setVisible(!latest);
    m_box->setVisible(latest.has_value());
    if (!latest) {
        return;
    }
    m_stars->setText(WorkerRows::stars(latest->score));
    m_period->setText(latest->periodLabel());
    m_note->setText(latest->note);
    m_note->setVisible(!latest->note.isEmpty());
    const QColor tone = WorkerRows::scoreColor(latest->score);
    QColor tint = tone;
    tint.setAlphaF(0.12);
    m_box->setStyleSheet(
        QStringLiteral("#performanceQuickBox { background: %1; border-radius: 10px; }")
            .arg(tint.name(QColor::HexArgb)));
    QPalette ink = m_stars->palette();
    ink.setColor(QPalette::WindowText, tone);
    m_stars->setPalette(ink);
}
