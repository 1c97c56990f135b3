#include "screens/ceksenet/cek_senet_status_dialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/cari/cari_form_parts.h"
#include "utils/turkish_format.h"
#include "widgets/link_choice.h"

CekSenetStatusDialog::CekSenetStatusDialog(const CekSenet& paper, const QList<CashBook>& bankBooks,
                                           QWidget* parent)
    : CutCornerDialog(parent), m_status(paper.status), m_hasBooks(!bankBooks.isEmpty())
{
    setObjectName(QStringLiteral("cekSenetStatusDialog"));
    setWindowTitle(TurkishFormat::formatMoney(paper.amount));
    setMinimumWidth(400);
    auto* column = new QVBoxLayout(this);
    addDialogHeading(column, this);

    auto* chips = new QButtonGroup(this);
    chips->setExclusive(true);
    auto* row = new QHBoxLayout;
    for (int i = 0; i < kCekSenetDurumuCount; ++i) {
        const auto status = static_cast<CekSenetDurumu>(i);
        auto* chip = new QPushButton(CekSenet::durumLabel(status, paper.yon), this);
        chip->setObjectName(QStringLiteral("cekStatus_%1").arg(i));
        chip->setCheckable(true);
        chip->setChecked(status == m_status);
        chip->setProperty("variant", QStringLiteral("chip"));
        chips->addButton(chip, i);
        row->addWidget(chip);
    }
    row->addStretch();
    column->addLayout(row);
    connect(chips, &QButtonGroup::idClicked, this,
            [this](int id) { setStatus(static_cast<CekSenetDurumu>(id)); });

    m_bookLabel = new QLabel(paper.yon == CekSenetYon::alinan
                                 ? QStringLiteral("Hangi banka hesabına yatırıldı (opsiyonel)")
                                 : QStringLiteral("Hangi banka hesabından ödendi (opsiyonel)"),
                             this);
    column->addWidget(m_bookLabel);
    m_book = new LinkChoice(QStringLiteral("cekStatusBook"), this);
    m_book->setNoneText(QStringLiteral("—"));
    m_book->offer(bankBooks, &CashBook::name);
    m_book->setStored(paper.bookId);
    column->addWidget(m_book);

    addAnswerRow(column, QStringLiteral("Kaydet"), "cekStatusSave");
    setStatus(m_status);
}

void CekSenetStatusDialog::setStatus(CekSenetDurumu status)
{
    m_status = status;
    const bool showsBook = m_hasBooks && status == CekSenetDurumu::tahsilEdildi;
    m_bookLabel->setVisible(showsBook);
    m_book->setVisible(showsBook);
    adjustSize();
}

std::optional<qint64> CekSenetStatusDialog::bookId() const
{
    return m_book->chosenId();
}
