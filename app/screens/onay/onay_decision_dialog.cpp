/*
 * Shows a request and takes the decision on it, with one extra field for each answer: a book for
 * an approved expense, a reason for a refusal. Chips and setDecision() change m_decision, and
 * refresh() derives the visible section and the save button from it. bookId() and reason() apply
 * the same conditions, so a caller gets only what fits the decision.
 */
#include "screens/onay/onay_decision_dialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/onay/onay_talebi_texts.h"
#include "theme/app_theme.h"
#include "widgets/hint_label.h"
#include "widgets/link_choice.h"

OnayDecisionDialog::OnayDecisionDialog(const OnayTalebi& talep, const QList<CashBook>& books,
                                       QWidget* parent)
    : FormDialog(parent), m_talep(talep)
{
    setObjectName(QStringLiteral("onayDecisionDialog"));
    setMinimumWidth(420);
    const auto& theme = AppTheme::current();
    QVBoxLayout* column = startForm(OnayTalebiTexts::decisionTitle(talep));
    column->setSpacing(10);

    const QString leave = OnayTalebiTexts::leaveLine(talep);
    // Requests without a leave line get no label, which avoids an empty row.
    if (!leave.isEmpty()) {
        QLabel* line = namedLabel(QStringLiteral("leaveLine"), theme.font(14, 600), this, leave);
        column->addWidget(line);
    }
    if (!talep.aciklama.isEmpty()) {
        QLabel* note =
            namedLabel(QStringLiteral("requestNote"), theme.font(13), this, talep.aciklama);
        note->setWordWrap(true);
        column->addWidget(note);
    }

    // The ids are the numbers of the OnayDurumu values, so a click can be cast back.
    m_choices = addChips(
        {{QStringLiteral("Onayla"), QStringLiteral("approveChip"), int(OnayDurumu::onaylandi)},
         {QStringLiteral("Reddet"), QStringLiteral("rejectChip"), int(OnayDurumu::reddedildi)}},
        int(m_decision));
    connect(m_choices, &QButtonGroup::idClicked, this,
            [this](int id) { setDecision(static_cast<OnayDurumu>(id)); });

    m_bookBlock = addSection();
    m_book = addChoice(QStringLiteral("Hangi kasadan ödensin *"), "bookPicker", m_bookBlock.column);
    m_book->setPlaceholderText(QStringLiteral("Hangi kasadan ödensin *"));
    m_book->offer(books, &CashBook::name);
    connect(m_book, &QComboBox::currentIndexChanged, this, [this] { refresh(); });

    m_reasonBlock = addSection();
    m_reason =
        addLine(QStringLiteral("Red sebebi (opsiyonel)"), "reasonField", {}, m_reasonBlock.column);

    m_save = addAnswers("saveButton");
    refresh();
}

void OnayDecisionDialog::setDecision(OnayDurumu decision)
{
    m_decision = decision;
    m_choices->button(int(decision))->setChecked(true);
    refresh();
}

// The one condition behind the picker's visibility, bookId() and the save button. An approved
// avans or izin needs no book.
bool OnayDecisionDialog::needsBook() const
{
    return m_decision == OnayDurumu::onaylandi && m_talep.tur == OnayTuru::harcama;
}

std::optional<qint64> OnayDecisionDialog::bookId() const
{
    return needsBook() ? m_book->chosenId() : std::nullopt;
}

std::optional<QString> OnayDecisionDialog::reason() const
{
    // A reason of blanks only is trimmed to nothing and counts as none.
    const QString text = m_reason->text().trimmed();
    if (m_decision != OnayDurumu::reddedildi || text.isEmpty()) {
        return std::nullopt;
    }
    return text;
}

void OnayDecisionDialog::refresh()
{
    m_bookBlock.widget->setVisible(needsBook());
    m_reasonBlock.widget->setVisible(m_decision == OnayDurumu::reddedildi);
    if (m_save) {
        // An approved expense without a book disables saving; switching to refusal enables it at
        // once, since no book is needed then.
        m_save->setEnabled(!needsBook() || bookId().has_value());
    }
    adjustSize();
}
