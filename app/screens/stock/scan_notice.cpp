/*
 * Centres an icon and a text between two stretches, one above and one below, and lets a page add
 * its own controls inside them.
 */
#include "screens/stock/scan_notice.h"

#include <QLabel>
#include <QVBoxLayout>

#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"

namespace {

constexpr int kIconSize = 96;

}  // namespace

ScanNotice::ScanNotice(const QString& text, QWidget* parent) : QWidget(parent)
{
    m_column = paddedColumn(this, QMargins(32, 16, 32, 32), 16);
    m_column->addStretch();
    m_column->addWidget(iconOnlyLabel(QStringLiteral("qr_code_scanner"), Qt::gray, kIconSize, this),
                        0, Qt::AlignHCenter);
    QLabel* notice = wrappedLabel(text, this, QStringLiteral("scanNotice"));
    notice->setAlignment(Qt::AlignCenter);
    m_column->addWidget(notice);
    m_column->addStretch();
}

void ScanNotice::addBelow(QWidget* widget)
{
    widget->setParent(this);
    // Inserting before the last item keeps the lower stretch at the end, so later widgets follow
    // in call order.
    m_column->insertWidget(m_column->count() - 1, widget, 0, Qt::AlignHCenter);
}
