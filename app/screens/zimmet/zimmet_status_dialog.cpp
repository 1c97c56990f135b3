/*
 * Lets the user change one item's status and, unless it is still held, its day. Chips and the date
 * row feed m_status and m_date through chooseStatus and pickDate, and refresh then brings the
 * widgets in line with those two fields. Nothing is written to the item here: the caller reads
 * status() and date() from the dialog.
 */
#include "screens/zimmet/zimmet_status_dialog.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/qr_code_dialog.h"
#include "widgets/variant_button.h"

// m_status and m_date read m_item, not the parameter, which has been moved from by then. This
// relies on m_item being declared first in the class.
ZimmetStatusDialog::ZimmetStatusDialog(ZimmetKaydi item, QWidget* parent)
    : FormDialog(parent),
      m_item(std::move(item)),
      m_status(m_item.status),
      m_date(m_item.returnDate)
{
    setObjectName(QStringLiteral("zimmetStatusDialog"));
    setMinimumWidth(440);
    const auto& theme = AppTheme::current();
    QVBoxLayout* column = startForm(m_item.itemName, "zimmetStatusTitle");
    column->setSpacing(12);
    findChild<QLabel*>(QStringLiteral("zimmetStatusTitle"))->setWordWrap(true);

    QList<Chip> statuses;
    // Each chip's id is its status as a number, so the click handler can cast the id straight
    // back.
    for (int i = 0; i < ZimmetDurumlari::kCount; ++i) {
        statuses.append(
            {ZimmetDurumlari::label(ZimmetDurumu(i)), QStringLiteral("zimmetStatus_%1").arg(i), i});
    }
    m_chips = addChips(statuses, int(m_status));
    connect(m_chips, &QButtonGroup::idClicked, this,
            [this](int id) { chooseStatus(ZimmetDurumu(id)); });

    m_dateRow = variantButton(QStringLiteral("zimmetDateRow"), QStringLiteral("text"), this);
    m_dateRow->setIcon(MaterialIcons::icon(QStringLiteral("event"), theme.scheme.onSurface, 18));
    connect(m_dateRow, &QPushButton::clicked, this, &ZimmetStatusDialog::pickDate);
    column->addWidget(m_dateRow, 0, Qt::AlignLeft);

    auto* qr = variantButton(
        QStringLiteral("zimmetQrButton"), QStringLiteral("text"), this, QStringLiteral("QR"),
        MaterialIcons::icon(QStringLiteral("qr_code"), theme.scheme.primary, 18));
    connect(qr, &QPushButton::clicked, this, &ZimmetStatusDialog::showQr);
    // Must put the answers' row last in the column, because the next step takes the last item as
    // that row.
    addAnswers("zimmetStatusSave");
    // "QR" opens the answers' row, before its stretch.
    static_cast<QBoxLayout*>(column->itemAt(column->count() - 1)->layout())->insertWidget(0, qr);
    refresh();
}

void ZimmetStatusDialog::chooseStatus(ZimmetDurumu status)
{
    m_status = status;
    if (status == ZimmetDurumu::zimmette) {
        m_date.reset();
    } else if (!m_date) {
        // Switching from returned to lost keeps the day, but a detour through held loses it and
        // the next choice starts from now.
        m_date = Clock::nowMs();
    }
    refresh();
}

void ZimmetStatusDialog::pickDate()
{
    const QDate initial =
        m_date ? QDateTime::fromMSecsSinceEpoch(*m_date).date() : Clock::now().date();
    // No picked day leaves the date and its row as they were.
    if (const std::optional<QDate> day = pickDay(initial)) {
        m_date = day->startOfDay().toMSecsSinceEpoch();
        refresh();
    }
}

void ZimmetStatusDialog::showQr()
{
    showQrCodeDialog(this, m_item.qrText(), m_item.itemName);
}

void ZimmetStatusDialog::refresh()
{
    // setChecked does not emit idClicked, so this cannot call chooseStatus again.
    m_chips->button(int(m_status))->setChecked(true);
    m_dateRow->setVisible(m_status != ZimmetDurumu::zimmette);
    m_dateRow->setText(m_date ? TurkishFormat::formatLongDateMs(*m_date)
                              : QStringLiteral("Tarih seç"));
}
