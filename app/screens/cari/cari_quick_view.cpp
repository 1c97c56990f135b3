/*
 * Extends the worker side panel with a trader's role, balance and phone. The constructor places
 * the labels once within the base class's column and box, and setPerson refills them each time
 * another person is shown.
 */
#include "screens/cari/cari_quick_view.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

#include "screens/cari/cari_balance_words.h"
#include "screens/cari/cari_colors.h"
#include "theme/app_theme.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"

CariQuickView::CariQuickView(QWidget* parent)
    : WorkerQuickView(QStringLiteral("cari"), {}, {}, parent,
                      {32, QStringLiteral("cariQuickBalanceBox")})
{
    const auto& theme = AppTheme::current();
    m_role = namedLabel(QStringLiteral("cariQuickRole"), theme.font(14, 500), this);
    // Under the header.
    column()->insertWidget(1, m_role);

    m_balance = namedLabel(QStringLiteral("cariQuickBalance"), theme.font(16, 700), box());
    m_balance->setWordWrap(true);
    boxLines()->addWidget(m_balance);

    // Icon and number share one widget, so that setPerson can hide both at once.
    m_phoneRow = new QWidget(this);
    auto* phone = edgeRow(m_phoneRow);
    QLabel* phoneIcon =
        iconOnlyLabel(QStringLiteral("phone"), theme.scheme.onSurfaceVariant, 18, m_phoneRow);
    phone->addWidget(phoneIcon);
    m_phone = namedLabel(QStringLiteral("cariQuickPhone"), m_phoneRow);
    m_phone->setTextInteractionFlags(Qt::TextSelectableByMouse);
    phone->addWidget(m_phone, 1);
    // The place is looked up from the box and not given as a number, because the role label
    // inserted above has already moved the box down.
    column()->insertWidget(column()->indexOf(box()) + 1, m_phoneRow);
}

void CariQuickView::setPerson(const Employee& person, double balance)
{
    showWorker(person, true);
    m_role->setText(CariBalanceWords::traderLabel(person.role));
    m_balance->setText(CariBalanceWords::panelText(person.role, balance));
    // Brown unless the balance is below 0.
    tint(CariColors::forBalance(balance), m_balance);
    m_phone->setText(person.phone);
    // A number of nothing but spaces counts as none and hides the whole row.
    m_phoneRow->setVisible(!person.phone.trimmed().isEmpty());
}

QString CariQuickView::balanceText() const
{
    return m_balance->text();
}
