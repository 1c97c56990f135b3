/*
 * Lays out a side panel for one worker: a badge, the name and a close button on top, then the
 * figures box or the line for no figures, and at the bottom the button that opens the worker. The
 * box starts empty and is filled by a subclass, which uses showWorker() to set the person and
 * tint() to colour the figures. The two buttons emit signals and leave closing and opening to the
 * receiver.
 */
#include "screens/persons/worker_quick_view.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "screens/cari/cari_badge.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int kQuickBadgeRadius = 28;

}  // namespace

WorkerQuickView::WorkerQuickView(const QString& name, const QString& noneText,
                                 const QString& noneName, QWidget* parent)
    : QWidget(parent), m_name(name)
{
    setObjectName(name + QStringLiteral("QuickView"));
    setFixedWidth(kWidth);
    const auto& theme = AppTheme::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);

    auto* head = new QHBoxLayout;
    m_badge = new QLabel(this);
    m_badge->setObjectName(name + QStringLiteral("QuickBadge"));
    m_badge->setFixedSize(2 * kQuickBadgeRadius, 2 * kQuickBadgeRadius);
    head->addWidget(m_badge);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(name + QStringLiteral("QuickName"));
    m_nameLabel->setFont(theme.font(18, 700));
    m_nameLabel->setWordWrap(true);
    head->addWidget(m_nameLabel, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(name + QStringLiteral("QuickClose"));
    close->setIcon(MaterialIcons::icon(QStringLiteral("close"), theme.scheme.onSurface, 20));
    close->setToolTip(QStringLiteral("Kapat"));
    close->setAccessibleName(QStringLiteral("Kapat"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &WorkerQuickView::closeRequested);
    head->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(head);

    m_none = new QLabel(noneText, this);
    m_none->setObjectName(noneName);
    m_none->setFont(theme.font(15, 500));
    column->addWidget(m_none);

    m_box = new QFrame(this);
    m_box->setObjectName(name + QStringLiteral("QuickBox"));
    m_boxLines = new QVBoxLayout(m_box);
    m_boxLines->setContentsMargins(14, 12, 14, 12);
    m_boxLines->setSpacing(6);
    column->addWidget(m_box);

    // The stretch takes the spare height, which keeps the button at the bottom whether the box or
    // the line shows.
    column->addStretch(1);
    auto* open = new QPushButton(QStringLiteral("Tam Detayları Aç"), this);
    open->setObjectName(name + QStringLiteral("QuickOpen"));
    open->setProperty("variant", QStringLiteral("filled"));
    open->setIcon(MaterialIcons::icon(QStringLiteral("open_in_new"), theme.scheme.onPrimary, 18));
    open->setMinimumHeight(44);
    // Sends the worker held at the time of the click, so a later showWorker() needs no new
    // connection.
    connect(open, &QPushButton::clicked, this, [this] { emit openRequested(m_worker); });
    column->addWidget(open);
}

void WorkerQuickView::showWorker(const Employee& worker, bool hasFigures)
{
    m_worker = worker;
    m_badge->setPixmap(CariBadge::pixmap(worker.fullName,
                                         QColor::fromRgba(QRgb(quint32(worker.color))),
                                         kQuickBadgeRadius, devicePixelRatioF()));
    m_nameLabel->setText(worker.fullName);
    // The line and the box both exist from the start; after these two calls one of them is shown
    // and the other hidden.
    m_none->setVisible(!hasFigures);
    m_box->setVisible(hasFigures);
}

void WorkerQuickView::tint(const QColor& tone, QLabel* headline)
{
    // The headline keeps the full tone, while this copy for the ground gets an alpha of 0.12.
    // HexArgb writes that alpha into the colour text, where the plain form would drop it. The
    // selector by object name keeps the ground off the labels inside the box, so it must match the
    // name set in the constructor.
    QColor ground = tone;
    ground.setAlphaF(0.12);
    m_box->setStyleSheet(QStringLiteral("#%1QuickBox { background: %2; border-radius: 10px; }")
                             .arg(m_name, ground.name(QColor::HexArgb)));
    QPalette ink = headline->palette();
    ink.setColor(QPalette::WindowText, tone);
    headline->setPalette(ink);
}
