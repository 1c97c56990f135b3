/*
 * Lets the user pick a paper's status from chips and, when it is collected or paid, the bank
 * account involved. Each chip click goes through setStatus, which keeps the choice in the dialog;
 * the paper is only read here, so the caller takes the result from status() and bookId().
 */
#include "screens/ceksenet/cek_senet_status_dialog.h"

#include <QButtonGroup>

#include "utils/turkish_format.h"
#include "widgets/link_choice.h"

CekSenetStatusDialog::CekSenetStatusDialog(const CekSenet& paper, const QList<CashBook>& bankBooks,
                                           QWidget* parent)
    : FormDialog(parent), m_status(paper.status), m_hasBooks(!bankBooks.isEmpty())
{
    setObjectName(QStringLiteral("cekSenetStatusDialog"));
    setMinimumWidth(400);
    startForm(TurkishFormat::formatMoney(paper.amount), "dialogTitle", Look::Compact);

    QList<Chip> chips;
    for (int i = 0; i < kCekSenetDurumuCount; ++i) {
        // The chip's id is the enum's own value, so the statuses must run from 0 without a gap.
        chips.append({CekSenet::durumLabel(static_cast<CekSenetDurumu>(i), paper.yon),
                      QStringLiteral("cekStatus_%1").arg(i), i});
    }
    connect(addChips(chips, int(m_status)), &QButtonGroup::idClicked, this,
            [this](int id) { setStatus(static_cast<CekSenetDurumu>(id)); });

    m_bookPart = addSection();
    m_book = addChoice(paper.yon == CekSenetYon::alinan
                           ? QStringLiteral("Hangi banka hesabına yatırıldı (opsiyonel)")
                           : QStringLiteral("Hangi banka hesabından ödendi (opsiyonel)"),
                       "cekStatusBook", m_bookPart.column);
    m_book->setNoneText(QStringLiteral("—"));
    m_book->offer(bankBooks, &CashBook::name);
    m_book->setStored(paper.bookId);

    addAnswers("cekStatusSave");
    // idClicked comes only from a click, so the stored status is applied once by hand to set the
    // account part's first visibility.
    setStatus(m_status);
}

void CekSenetStatusDialog::setStatus(CekSenetDurumu status)
{
    m_status = status;
    m_bookPart.widget->setVisible(m_hasBooks && status == CekSenetDurumu::tahsilEdildi);
    adjustSize();
}

std::optional<qint64> CekSenetStatusDialog::bookId() const
{
    // Hiding the section clears nothing here, so read this together with status().
    return m_book->chosenId();
}
