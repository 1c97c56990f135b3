#include "screens/onay/onay_decision_dialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/onay/onay_talebi_texts.h"
#include "theme/app_theme.h"
#include "widgets/link_choice.h"

OnayDecisionDialog::OnayDecisionDialog(const OnayTalebi& talep, const QList<CashBook>& books,
                                       QWidget* parent)
    : CutCornerDialog(parent), m_talep(talep)
{
    setObjectName(QStringLiteral("onayDecisionDialog"));
    const QString titleText = OnayTalebiTexts::decisionTitle(talep);
    setWindowTitle(titleText);
    setMinimumWidth(420);
    const auto& theme = AppTheme::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(10);
    auto* title = new QLabel(titleText, this);
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setFont(theme.titleLarge());
    column->addWidget(title);

    const QString leave = OnayTalebiTexts::leaveLine(talep);
    if (!leave.isEmpty()) {
        auto* line = new QLabel(leave, this);
        line->setObjectName(QStringLiteral("leaveLine"));
        line->setFont(theme.font(14, 600));
        column->addWidget(line);
    }
    if (!talep.aciklama.isEmpty()) {
        auto* note = new QLabel(talep.aciklama, this);
        note->setObjectName(QStringLiteral("requestNote"));
        note->setFont(theme.font(13));
        note->setWordWrap(true);
        column->addWidget(note);
    }

    auto* choiceRow = new QHBoxLayout;
    m_choices = new QButtonGroup(this);
    const std::pair<OnayDurumu, QString> choices[] = {
        {OnayDurumu::onaylandi, QStringLiteral("Onayla")},
        {OnayDurumu::reddedildi, QStringLiteral("Reddet")}};
    for (const auto& [durum, text] : choices) {
        auto* chip = new QPushButton(text, this);
        chip->setObjectName(durum == OnayDurumu::onaylandi ? QStringLiteral("approveChip")
                                                           : QStringLiteral("rejectChip"));
        chip->setCheckable(true);
        chip->setProperty("variant", QStringLiteral("chip"));
        m_choices->addButton(chip, int(durum));
        choiceRow->addWidget(chip);
    }
    choiceRow->addStretch();
    m_choices->button(int(m_decision))->setChecked(true);
    connect(m_choices, &QButtonGroup::idClicked, this,
            [this](int id) { setDecision(static_cast<OnayDurumu>(id)); });
    column->addLayout(choiceRow);

    m_bookBlock = new QWidget(this);
    auto* bookColumn = new QVBoxLayout(m_bookBlock);
    bookColumn->setContentsMargins(0, 0, 0, 0);
    bookColumn->addWidget(new QLabel(QStringLiteral("Hangi kasadan ödensin *"), m_bookBlock));
    m_book = new LinkChoice(QStringLiteral("bookPicker"), m_bookBlock);
    m_book->setPlaceholderText(QStringLiteral("Hangi kasadan ödensin *"));
    m_book->offer(books, &CashBook::name);
    connect(m_book, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    bookColumn->addWidget(m_book);
    column->addWidget(m_bookBlock);

    m_reasonBlock = new QWidget(this);
    auto* reasonColumn = new QVBoxLayout(m_reasonBlock);
    reasonColumn->setContentsMargins(0, 0, 0, 0);
    reasonColumn->addWidget(new QLabel(QStringLiteral("Red sebebi (opsiyonel)"), m_reasonBlock));
    m_reason = new QLineEdit(m_reasonBlock);
    m_reason->setObjectName(QStringLiteral("reasonField"));
    reasonColumn->addWidget(m_reason);
    column->addWidget(m_reasonBlock);

    addAnswerRow(column, QStringLiteral("Kaydet"), "saveButton");
    m_save = findChild<QPushButton*>(QStringLiteral("saveButton"));
    refresh();
}

void OnayDecisionDialog::setDecision(OnayDurumu decision)
{
    m_decision = decision;
    m_choices->button(int(decision))->setChecked(true);
    refresh();
}

std::optional<qint64> OnayDecisionDialog::bookId() const
{
    return m_book->chosenId();
}

std::optional<QString> OnayDecisionDialog::reason() const
{
    const QString text = m_reason->text().trimmed();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

void OnayDecisionDialog::refresh()
{
    const bool needsBook = m_decision == OnayDurumu::onaylandi && m_talep.tur == OnayTuru::harcama;
    m_bookBlock->setVisible(needsBook);
    m_reasonBlock->setVisible(m_decision == OnayDurumu::reddedildi);
    if (m_save) {
        m_save->setEnabled(!needsBook || bookId().has_value());
    }
    adjustSize();
}
