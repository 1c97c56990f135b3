#include "screens/stock/scan_notice.h"

#include <QLabel>
#include <QVBoxLayout>

#include "theme/material_icons.h"

namespace {

constexpr int kIconSize = 96;

}  // namespace

ScanNotice::ScanNotice(const QString& text, QWidget* parent) : QWidget(parent)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(32, 16, 32, 32);
    m_column->setSpacing(16);
    m_column->addStretch();
    auto* icon = new QLabel(this);
    icon->setPixmap(MaterialIcons::pixmap(QStringLiteral("qr_code_scanner"), Qt::gray, kIconSize));
    m_column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* notice = new QLabel(text, this);
    notice->setObjectName(QStringLiteral("scanNotice"));
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignCenter);
    m_column->addWidget(notice);
    m_column->addStretch();
}

void ScanNotice::addBelow(QWidget* widget)
{
    widget->setParent(this);
    m_column->insertWidget(m_column->count() - 1, widget, 0, Qt::AlignHCenter);
}
