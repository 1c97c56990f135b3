#include "screens/cari/cari_quick_view.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "screens/cari/cari_badge.h"
#include "screens/cari/cari_balance_words.h"
#include "screens/cari/cari_colors.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/edge_layout.h"
#include "widgets/ground_card.h"
#include "widgets/hint_label.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/variant_button.h"

namespace {

constexpr int kBadgeRadius = 32;

}  // namespace

CariQuickView::CariQuickView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cariQuickView"));
    setFixedWidth(kWidth);
    const auto& theme = AppTheme::current();
    auto* column = paddedColumn(this, QMargins(20, 16, 20, 16), 12);

    auto* head = new QHBoxLayout;
    m_badge = new QLabel(this);
    m_badge->setObjectName(QStringLiteral("cariQuickBadge"));
    m_badge->setFixedSize(2 * kBadgeRadius, 2 * kBadgeRadius);
    head->addWidget(m_badge);
    m_name = namedLabel(QStringLiteral("cariQuickName"), theme.font(18, 700), this);
    m_name->setWordWrap(true);
    head->addWidget(m_name, 1);
    QToolButton* close = headToolButton(QStringLiteral("cariQuickClose"), QStringLiteral("close"),
                                        QStringLiteral("Kapat"), this, theme.scheme.onSurface, 20);
    close->setAccessibleName(QStringLiteral("Kapat"));
    connect(close, &QToolButton::clicked, this, &CariQuickView::closeRequested);
    head->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(head);

    m_role = namedLabel(QStringLiteral("cariQuickRole"), theme.font(14, 500), this);
    column->addWidget(m_role);

    m_balanceBox = new QFrame(this);
    m_balanceBox->setObjectName(QStringLiteral("cariQuickBalanceBox"));
    auto* box = paddedColumn(m_balanceBox, QMargins(14, 12, 14, 12));
    m_balance = namedLabel(QStringLiteral("cariQuickBalance"), theme.font(16, 700), m_balanceBox);
    m_balance->setWordWrap(true);
    box->addWidget(m_balance);
    column->addWidget(m_balanceBox);

    m_phoneRow = new QWidget(this);
    auto* phone = edgeRow(m_phoneRow);
    QLabel* phoneIcon =
        iconOnlyLabel(QStringLiteral("phone"), theme.scheme.onSurfaceVariant, 18, m_phoneRow);
    phone->addWidget(phoneIcon);
    m_phone = new QLabel(m_phoneRow);
    m_phone->setObjectName(QStringLiteral("cariQuickPhone"));
    m_phone->setTextInteractionFlags(Qt::TextSelectableByMouse);
    phone->addWidget(m_phone, 1);
    column->addWidget(m_phoneRow);

    column->addStretch(1);
    auto* open = variantButton(QStringLiteral("cariQuickOpen"), QStringLiteral("filled"), this,
                               QStringLiteral("Tam Detayları Aç"));
    open->setIcon(MaterialIcons::icon(QStringLiteral("open_in_new"), theme.scheme.onPrimary, 18));
    open->setMinimumHeight(44);
    connect(open, &QPushButton::clicked, this, [this] { emit openRequested(m_person); });
    column->addWidget(open);
}

void CariQuickView::setPerson(const Employee& person, double balance)
{
    m_person = person;
    const QColor color = QColor::fromRgba(QRgb(quint32(person.color)));
    m_badge->setPixmap(
        CariBadge::pixmap(person.fullName, color, kBadgeRadius, devicePixelRatioF()));
    m_name->setText(person.fullName);
    m_role->setText(CariBalanceWords::traderLabel(person.role));
    m_balance->setText(CariBalanceWords::panelText(person.role, balance));
    // Brown unless the balance is below 0.
    const QColor tone = CariColors::forBalance(balance);
    const QColor tint = withAlpha(tone, 0.12);
    m_balanceBox->setStyleSheet(
        QStringLiteral("#cariQuickBalanceBox { background: %1; border-radius: 10px; }")
            .arg(tint.name(QColor::HexArgb)));
    GroundCard::ink(m_balance, tone);
    m_phone->setText(person.phone);
    m_phoneRow->setVisible(!person.phone.trimmed().isEmpty());
}

QString CariQuickView::balanceText() const
{
    return m_balance->text();
}
