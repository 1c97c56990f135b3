/*
 * A line edit for lira amounts with a fixed currency sign drawn inside its left edge. Typed text
 * is read through Validators::readAmount() under the field's rule, which yields either kuruş or a
 * message that check() shows. A value put in by setAmount() is remembered beside its text, so
 * amount() can return it unchanged until the text differs.
 */
#include "widgets/money_field.h"

#include <QBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionFrame>

#include "theme/app_theme.h"
#include "utils/money.h"
#include "utils/turkish_format.h"

namespace {

// Between the sign and the first digit.
constexpr int kSignGap = 4;

}  // namespace

MoneyField::MoneyField(QWidget* parent) : MoneyField(QString(), {}, parent) {}

MoneyField::MoneyField(const QString& name, const Validators::AmountRule& rule, QWidget* parent)
    : QLineEdit(parent), m_sign(new QLabel(QStringLiteral("₺"), this)), m_rule(rule)
{
    if (!name.isEmpty()) {
        setObjectName(name);
    }
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // A label of its own rather than a placeholder: it stays while the number is typed.
    m_sign->setObjectName(QStringLiteral("currencySign"));
    // Clicks on the sign fall through to the line edit, which takes focus as if the sign were not
    // there.
    m_sign->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = m_sign->palette();
    palette.setColor(QPalette::WindowText, AppTheme::current().scheme.onSurfaceVariant);
    m_sign->setPalette(palette);
    placeSign();
}

MoneyField* MoneyField::addLabelled(QBoxLayout* column, QWidget* owner, const QString& label,
                                    const QString& name, const Validators::AmountRule& rule)
{
    column->addWidget(new QLabel(label, owner));
    auto* field = new MoneyField(name, rule, owner);
    column->addWidget(field);
    return field;
}

MoneyField* MoneyField::addTo(QBoxLayout* column, QWidget* owner, const QString& label,
                              const QString& name, const Validators::AmountRule& rule)
{
    MoneyField* field = addLabelled(column, owner, label, name, rule);
    auto* message = new QLabel(owner);
    message->setObjectName(name + QStringLiteral("Error"));
    message->setWordWrap(true);
    QPalette palette = message->palette();
    palette.setColor(QPalette::WindowText, AppTheme::current().scheme.error);
    message->setPalette(palette);
    // Hidden explicitly so that it does not appear with its parent; the column gives it no room
    // until check() shows it.
    message->hide();
    column->addWidget(message);
    field->setMessageLabel(message);
    return field;
}

Validators::AmountReading MoneyField::reading() const
{
    return Validators::readAmount(text(), m_rule);
}

std::optional<qint64> MoneyField::kurus() const
{
    return reading().kurus;
}

// The remembered double wins while the text is still the one setAmount() wrote, even if the user
// typed it back. Otherwise text that gives no kuruş counts as 0, so a caller that must tell a bad
// entry from zero needs check() or kurus(). A unit price is parsed from the text again because
// whole kuruş cannot hold its finer decimals.
double MoneyField::amount() const
{
    if (m_given && text() == m_givenText) {
        return *m_given;
    }
    const std::optional<qint64> read = kurus();
    if (!read) {
        return 0;
    }
    return m_unitPrice ? TurkishFormat::parseAmount(text()).value_or(0) : Money::lira(*read);
}

// Both members are set before setText(), whose textChanged signal may lead a listener straight
// back into amount().
void MoneyField::setAmount(double lira)
{
    m_givenText = TurkishFormat::fieldText(lira);
    m_given = lira;
    setText(m_givenText);
}

void MoneyField::setMessageLabel(QLabel* label)
{
    m_message = label;
    if (label) {
        // textEdited fires for the user's typing but not for setText(), so setAmount() leaves a
        // shown message in place.
        connect(this, &QLineEdit::textEdited, label, &QLabel::hide);
    }
}

// A failed check also moves the focus here; when several fields are checked in a row, the last
// failing one ends up with it.
bool MoneyField::check()
{
    const std::optional<QString> message = reading().message;
    if (!message) {
        return true;
    }
    if (m_message) {
        m_message->setText(*message);
        m_message->show();
    }
    setFocus();
    return false;
}

void MoneyField::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    placeSign();
}

void MoneyField::placeSign()
{
    // Measured again at every layout: the theme's style sheet may change the sign's font.
    m_sign->adjustSize();
    // The margin keeps typed text clear of the sign: a sign 9 px wide gives 13. It is set only on
    // a change, sparing a needless layout update at each resize.
    if (textMargins().left() != m_sign->width() + kSignGap) {
        setTextMargins(m_sign->width() + kSignGap, 0, 0, 0);
    }
    // Where the text would start without the sign's margin (the line edit keeps 2 px there).
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // Centred by height: a 16 px sign in contents 30 px high starts 7 px below their top.
    m_sign->move(contents.left() + 2, contents.top() + (contents.height() - m_sign->height()) / 2);
}
