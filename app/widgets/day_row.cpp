/*
 * Shows a day on a button in a page's layout and lets the user choose or clear it; the value is
 * kept as milliseconds since the epoch, or as nothing. The constructor chooses the button's look
 * from the spec and adds a second button where clearing is wanted. Clicks lead to pick() or
 * clear(), which both store through setValue() and then send their signal. setValue() ends in
 * show(), which brings the texts, icons and visibility in line with the value.
 */
#include "widgets/day_row.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/variant_button.h"

QDate DayRow::formFirstDay()
{
    // In 2025 this gives 1 January 2023.
    return QDate(QDate::currentDate().year() - 2, 1, 1);
}

QDate DayRow::formLastDay()
{
    // In 2025 this gives 1 January 2030, so of that last year only the first day can be picked.
    return QDate(QDate::currentDate().year() + 5, 1, 1);
}

DayRow::DayRow(QWidget* page, QBoxLayout* into, Spec spec, Picker picker)
    : QObject(page), m_spec(std::move(spec)), m_picker(std::move(picker))
{
    // Has to be filled in before the first show() below, which calls dayText when there is a
    // value.
    if (!m_spec.dayText) {
        m_spec.dayText = [](const QDate& day) {
            return TurkishFormat::formatLongDate(day.startOfDay());
        };
    }
    // The looks are tried in this order and the first one set wins: a spec with both `card` and
    // `plain` gets the card. With none set, the last branch gives a left-aligned text button.
    if (m_spec.card) {
        m_button = makeCard(m_spec.icon, m_spec.name, page);
    } else if (m_spec.flat) {
        m_button =
            namedButton(m_spec.name, page, {},
                        MaterialIcons::icon(m_spec.icon, AppTheme::current().scheme.primary, 20));
        m_button->setFlat(true);
        m_button->setStyleSheet(QStringLiteral("text-align: left; padding: 8px 0;"));
    } else if (m_spec.slim) {
        m_button =
            namedButton(m_spec.name, page, {},
                        MaterialIcons::icon(m_spec.icon, page->palette().text().color(), 18));
        m_button->setFlat(true);
        m_button->setStyleSheet(QStringLiteral("text-align: left;"));
    } else if (m_spec.plain) {
        m_button =
            namedButton(m_spec.name, page, {},
                        MaterialIcons::icon(m_spec.icon, page->palette().text().color(), 20));
        m_button->setStyleSheet(QStringLiteral("text-align: left; padding: 6px 10px;"));
    } else if (m_spec.text) {
        m_button =
            variantButton(m_spec.name, QStringLiteral("text"), page, {},
                          MaterialIcons::icon(m_spec.icon, AppTheme::current().scheme.onSurface,
                                              m_spec.textIconSize));
    } else {
        m_button = new QPushButton(page);
        m_button->setObjectName(m_spec.name);
        m_button->setProperty("variant", QStringLiteral("text"));
        m_button->setIcon(MaterialIcons::icon(m_spec.icon, AppTheme::current().scheme.primary));
        m_button->setStyleSheet(QStringLiteral("text-align: left;"));
    }
    connect(m_button, &QPushButton::clicked, this, &DayRow::pick);
    if (m_spec.clear == Clear::none) {
        // The `text` look keeps its own width at the left; the others get no alignment and fill
        // the width of the layout.
        into->addWidget(m_button, 0, m_spec.text ? Qt::AlignLeft : Qt::Alignment());
        // Returns with no clear button made; show() tells this case by m_clear being null.
        show();
        return;
    }
    auto* line = new QHBoxLayout;
    line->addWidget(m_button, 1);
    if (!m_spec.emptyNote.isEmpty()) {
        m_emptyNote = new QLabel(m_spec.emptyNote, page);
        m_emptyNote->setObjectName(m_spec.emptyNoteName);
        line->addWidget(m_emptyNote);
    }
    m_clear = new QToolButton(page);
    // Without a name of its own the clear button takes the day button's: "startDay" gives
    // "startDayClear".
    m_clear->setObjectName(m_spec.clearName.isEmpty() ? m_spec.name + QStringLiteral("Clear")
                                                      : m_spec.clearName);
    m_clear->setAutoRaise(true);
    if (!m_spec.clearTip.isEmpty()) {
        m_clear->setToolTip(m_spec.clearTip);
    }
    connect(m_clear, &QToolButton::clicked, this, [this] {
        // The pen of an empty day opens the picker; the cross of a set one clears it.
        if (m_value) {
            clear();
        } else {
            pick();
        }
    });
    line->addWidget(m_clear);
    into->addLayout(line);
    show();
}

QPushButton* DayRow::makeCard(const QString& icon, const QString& name, QWidget* parent)
{
    const auto& scheme = AppTheme::current().scheme;
    auto* card = new QPushButton(parent);
    card->setObjectName(name);
    card->setIcon(MaterialIcons::icon(icon, scheme.primary, 20));
    card->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 14px 14px; "
                                       "background: %1; color: %2; border: none; "
                                       "border-radius: 12px; font-weight: 500; }"
                                       "QPushButton:hover { background: %3; }")
                            .arg(scheme.surfaceContainerLow.name(), scheme.onSurface.name(),
                                 scheme.surfaceContainerHigh.name()));
    return card;
}

// Sends no signal, so a page can load a stored value without it passing for the user's choice.
void DayRow::setValue(std::optional<qint64> ms)
{
    m_value = ms;
    show();
}

// Counts from the next pick() on; a value already set is neither checked nor moved.
void DayRow::setRange(const QDate& first, const QDate& last)
{
    m_spec.first = first;
    m_spec.last = last;
}

void DayRow::pick()
{
    // A stored day outside the range opens on the nearest end and stays until a day is picked.
    const QDate shown = m_value             ? QDateTime::fromMSecsSinceEpoch(*m_value).date()
                        : m_spec.emptyShown ? m_spec.emptyShown()
                                            : Clock::now().date();
    const std::optional<QDate> chosen = m_picker(shown, m_spec.first, m_spec.last);
    // A cancelled picker leaves the value as it was and sends nothing.
    if (!chosen) {
        return;
    }
    // Stores the start of the day in local time, so any time of day in the earlier value is lost.
    // Reading it back in local time, as show() does, gives the same day.
    setValue(chosen->startOfDay().toMSecsSinceEpoch());
    // Sent after the value and the button are up to date, and also when the same day was picked
    // again.
    emit picked();
}

void DayRow::clear()
{
    setValue(std::nullopt);
    emit cleared();
}

void DayRow::show()
{
    // The label goes only before a set day; emptyText stands alone and has to carry its own
    // wording.
    m_button->setText(m_value ? m_spec.label +
                                    m_spec.dayText(QDateTime::fromMSecsSinceEpoch(*m_value).date())
                              : m_spec.emptyText);
    if (!m_clear) {
        return;
    }
    if (m_emptyNote) {
        m_emptyNote->setVisible(!m_value);
    }
    if (m_spec.clear == Clear::crossWhenSet) {
        // Hidden while there is no day, so in this mode a click on the button can only clear. The
        // icon's look is settled in order: an explicit crossSize first, then `plain`, then `card`
        // or the rest.
        m_clear->setVisible(m_value.has_value());
        if (m_spec.crossSize > 0) {
            m_clear->setIcon(MaterialIcons::icon(QStringLiteral("close"),
                                                 m_button->parentWidget()->palette().text().color(),
                                                 m_spec.crossSize));
            return;
        }
        if (m_spec.plain) {
            m_clear->setIcon(MaterialIcons::icon(
                QStringLiteral("clear"), m_button->parentWidget()->palette().text().color(), 20));
            return;
        }
        const auto& scheme = AppTheme::current().scheme;
        m_clear->setIcon(
            m_spec.card ? MaterialIcons::icon(QStringLiteral("clear"), scheme.onSurface)
                        : MaterialIcons::icon(QStringLiteral("close"), scheme.onSurfaceVariant));
        return;
    }
    // In the remaining mode the button stays visible and its icon follows the value, matching what
    // its click does: a cross clears, a pen opens the picker.
    m_clear->setIcon(MaterialIcons::icon(m_value ? QStringLiteral("close") : QStringLiteral("edit"),
                                         AppTheme::current().scheme.onSurfaceVariant));
}
