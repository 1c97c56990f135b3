/*
 * Collects one new equipment assignment for a given person. The constructor builds the fields with
 * the form helpers, check() refuses unusable input with a message at its field, and item() turns
 * the typed texts into a record afterwards. The date is kept in m_date as milliseconds rather than
 * in a field; the button row merely displays it, so whoever changes m_date must call showDate() as
 * well.
 */
#include "screens/zimmet/zimmet_add_dialog.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "operations/zimmet_operations.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/turkish_format.h"
#include "widgets/variant_button.h"

ZimmetAddDialog::ZimmetAddDialog(qint64 personId, qint64 nowMs, QWidget* parent)
    : FormDialog(parent), m_personId(personId), m_date(nowMs)
{
    setObjectName(QStringLiteral("zimmetAddDialog"));
    QVBoxLayout* column = startForm(QStringLiteral("Yeni Zimmet"), "zimmetAddTitle");
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(8);

    m_name = addLine(QStringLiteral("Ekipman adı"), "zimmetNameField");
    m_name->setPlaceholderText(QStringLiteral("ör. Baret"));
    m_nameError = addMessage("zimmetNameError", nullptr, MessageLook::Body);
    // textEdited fires for the user's typing but not for setText(), so the message goes at the
    // first correction.
    connect(m_name, &QLineEdit::textEdited, m_nameError, &QLabel::hide);

    m_quantity = addLine(QStringLiteral("Adet"), "zimmetQuantityField", QStringLiteral("1"));
    // Just a hint for on-screen keyboards: a hardware keyboard can still enter letters, so check()
    // has to parse the text.
    m_quantity->setInputMethodHints(Qt::ImhDigitsOnly);
    m_quantityError = addMessage("zimmetQuantityError", nullptr, MessageLook::Body);
    connect(m_quantity, &QLineEdit::textEdited, m_quantityError, &QLabel::hide);

    m_dateRow = variantButton(QStringLiteral("zimmetAddDateRow"), QStringLiteral("text"), this);
    m_dateRow->setIcon(MaterialIcons::icon(QStringLiteral("calendar_today"),
                                           AppTheme::current().scheme.onSurface, 18));
    connect(m_dateRow, &QPushButton::clicked, this, &ZimmetAddDialog::pickDate);
    column->addWidget(m_dateRow, 0, Qt::AlignLeft);

    m_note = addLine(QStringLiteral("Not (opsiyonel)"), "zimmetNoteField");
    addAnswers("zimmetAddSave");
    setMinimumWidth(420);
    // Needs m_dateRow to exist, as it writes the date into that button.
    showDate();
    m_name->setFocus();
}

void ZimmetAddDialog::check()
{
    // A name of blanks alone is refused, because item() trims it the same way and would store an
    // empty one.
    refuseIf(m_name->text().trimmed().isEmpty(), m_name, m_nameError,
             ZimmetOperations::kNameMessage);
    refuseIf(!ZimmetOperations::readQuantity(m_quantity->text()), m_quantity, m_quantityError,
             ZimmetOperations::kQuantityMessage);
}

ZimmetKaydi ZimmetAddDialog::item() const
{
    // After check() has passed, readQuantity() yields a value, so the fallback of 1 matters just
    // for a form that was not checked.
    ZimmetKaydi item(m_personId, m_name->text().trimmed(),
                     ZimmetOperations::readQuantity(m_quantity->text()).value_or(1), m_date,
                     m_note->text().trimmed());
    return item;
}

void ZimmetAddDialog::showDate()
{
    m_dateRow->setText(QStringLiteral("Veriliş: ") + TurkishFormat::formatLongDateMs(m_date));
}

void ZimmetAddDialog::pickDate()
{
    const QDate initial = QDateTime::fromMSecsSinceEpoch(m_date).date();
    if (const std::optional<QDate> day = pickDay(initial)) {
        // A picked day is stored as its start in local time: a form opened at 14:35 keeps that
        // time until a day is picked, then holds 00:00, even if the same day was chosen. Without a
        // pick m_date stays untouched.
        m_date = day->startOfDay().toMSecsSinceEpoch();
        showDate();
    }
}
