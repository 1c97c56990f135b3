#include "screens/leave/leave_quick_view.h"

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

constexpr int kLeaveBadgeRadius = 28;

}  // namespace

LeaveQuickView::LeaveQuickView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("leaveQuickView"));
    setFixedWidth(kWidth);
    const auto& theme = AppTheme::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);

    auto* head = new QHBoxLayout;
    m_badge = new QLabel(this);
    m_badge->setObjectName(QStringLiteral("leaveQuickBadge"));
    m_badge->setFixedSize(2 * kLeaveBadgeRadius, 2 * kLeaveBadgeRadius);
    head->addWidget(m_badge);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("leaveQuickName"));
    m_name->setFont(theme.font(18, 700));
    m_name->setWordWrap(true);
    head->addWidget(m_name, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("leaveQuickClose"));
    close->setIcon(MaterialIcons::icon(QStringLiteral("close"), theme.scheme.onSurface, 20));
    close->setToolTip(QStringLiteral("Kapat"));
    close->setAccessibleName(QStringLiteral("Kapat"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &LeaveQuickView::closeRequested);
    head->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(head);

    m_none = new QLabel(QStringLiteral("Bakiye yok"), this);
    m_none->setObjectName(QStringLiteral("leaveQuickNoBalance"));
    m_none->setFont(theme.font(15, 500));
    column->addWidget(m_none);

    m_box = new QFrame(this);
    m_box->setObjectName(QStringLiteral("leaveQuickBox"));
    auto* box = new QVBoxLayout(m_box);
    box->setContentsMargins(14, 12, 14, 12);
    box->setSpacing(6);
    m_remaining = new QLabel(m_box);
    m_remaining->setObjectName(QStringLiteral("leaveQuickRemaining"));
    m_remaining->setFont(theme.font(20, 700));
    box->addWidget(m_remaining);
    m_entitled = new QLabel(m_box);
    m_entitled->setObjectName(QStringLiteral("leaveQuickEntitled"));
    box->addWidget(m_entitled);
    m_used = new QLabel(m_box);
    m_used->setObjectName(QStringLiteral("leaveQuickUsed"));
    box->addWidget(m_used);
    column->addWidget(m_box);

    column->addStretch(1);
    auto* open = new QPushButton(QStringLiteral("Tam Detayları Aç"), this);
    open->setObjectName(QStringLiteral("leaveQuickOpen"));
    open->setProperty("variant", QStringLiteral("filled"));
    open->setIcon(MaterialIcons::icon(QStringLiteral("open_in_new"), theme.scheme.onPrimary, 18));
    open->setMinimumHeight(44);
    connect(open, &QPushButton::clicked, this, [this] { emit openRequested(m_worker); });
    column->addWidget(open);
}

void LeaveQuickView::setWorker(const Employee& worker, const std::optional<LeaveBalance>& balance)
{
    m_worker = worker;
    m_badge->setPixmap(CariBadge::pixmap(worker.fullName,
                                         QColor::fromRgba(QRgb(quint32(worker.color))),
                                         kLeaveBadgeRadius, devicePixelRatioF()));
    m_name->setText(worker.fullName);
    m_none->setVisible(!balance);
    m_box->setVisible(balance.has_value());
    if (!balance) {
        return;
    }
    const int remaining = balance->remainingDays();
    m_remaining->setText(QStringLiteral("Kalan: %1 gün").arg(remaining));
    m_entitled->setText(QStringLiteral("Hakediş: %1 gün").arg(balance->entitledDays));
    m_used->setText(QStringLiteral("Kullanılan: %1 gün").arg(balance->usedDays));
    const QColor tone = WorkerRows::balanceColor(remaining);
    QColor tint = tone;
    tint.setAlphaF(0.12);
    m_box->setStyleSheet(QStringLiteral("#leaveQuickBox { background: %1; border-radius: 10px; }")
                             .arg(tint.name(QColor::HexArgb)));
    QPalette ink = m_remaining->palette();
    ink.setColor(QPalette::WindowText, tone);
    m_remaining->setPalette(ink);
}
