/*
 * Asks for one business type out of a column of cards. A click on a card records its type in
 * m_marked and enables the select button, and the two answer buttons then only accept or reject
 * the dialog. Cancelling does not set m_marked back, so it counts only after an accept.
 */
#include "screens/settings/business_type_dialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "widgets/business_type_card.h"
#include "widgets/dialog_column.h"
#include "widgets/hint_label.h"
#include "widgets/scroll_page.h"

BusinessTypeDialog::BusinessTypeDialog(std::optional<BusinessType> current, QWidget* parent)
    : CutCornerDialog(parent), m_marked(current)
{
    setObjectName(QStringLiteral("businessTypeDialog"));
    setModal(true);
    setMinimumSize(440, 560);
    const AppThemeData& theme = AppTheme::current();
    QVBoxLayout* layout = dialogColumn(this, QStringLiteral("İşletme Tipi"), 12);

    const auto [scroll, content, column] = ScrollPage::column(this, {}, 8);
    auto* note = wrappedLabel(QStringLiteral("Seçiminiz, ilgili modülleri otomatik kapatır — sonra "
                                             "tek tek yine açıp kapatabilirsiniz."),
                              content);
    note->setFont(theme.font(12));
    note->setStyleSheet(QStringLiteral("color: %1;").arg(theme.scheme.onSurfaceVariant.name()));
    column->addWidget(note);

    m_cards = new QButtonGroup(this);
    // Marking one card clears the others, and a click on the marked card leaves it marked, so the
    // user cannot get back to no choice.
    m_cards->setExclusive(true);
    for (BusinessType type : BusinessTypes::all()) {
        auto* card = new BusinessTypeCard(type, content);
        card->setObjectName(QStringLiteral("businessType_") + BusinessTypes::name(type));
        // With no current type the comparison is false for each card, so none starts marked.
        // setChecked() does not emit clicked, which is why m_marked and the select button get
        // their starting values separately.
        card->setChecked(current == type);
        m_cards->addButton(card);
        column->addWidget(card);
        // m_select is assigned only after this loop. The lambda reads it through the captured
        // dialog at the time of the click, when it is set.
        connect(card, &QAbstractButton::clicked, this, [this, type] {
            m_marked = type;
            m_select->setEnabled(true);
        });
    }
    column->addStretch();
    layout->addWidget(scroll, 1);

    const AnswerButtons buttons =
        addAnswerButtons(layout, QStringLiteral("Vazgeç"), "businessTypeCancel",
                         QStringLiteral("Seç"), "businessTypeSelect", false);
    m_select = buttons.main;
    // Without a current type there is nothing to confirm until a card has been clicked.
    m_select->setEnabled(current.has_value());
    connect(buttons.other, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_select, &QPushButton::clicked, this, &QDialog::accept);
}
