/*
 * Two forms that each produce a Hakedis record, one from an amount typed by hand and one from
 * cumulative quantities per item. The first is tested in check() when it is answered. The second
 * is tested as it is typed: each text change runs recompute(), which reads the fields, has
 * HakedisMetrajService work out the amount from current() and the baseline, and sets the messages
 * and the save button. Its m_items, m_fields and m_fieldErrors are parallel lists, so one index
 * means the same item in all three.
 */
#include "screens/projects/hakedis_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

#include "screens/projects/project_page_parts.h"
#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "widgets/day_row.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/money_field.h"
#include "widgets/scroll_page.h"

namespace {

// A long title breaks onto a second line rather than widen the dialog.
void wrapTitle(QDialog* dialog)
{
    // The title label must exist by now, so both constructors call this after startForm().
    dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"))->setWordWrap(true);
}

}  // namespace

HakedisDialog::HakedisDialog(qint64 projectId, QWidget* parent)
    : FormDialog(parent), m_projectId(projectId)
{
    setObjectName(QStringLiteral("hakedisDialog"));
    setMinimumWidth(400);
    QVBoxLayout* column = startForm(QStringLiteral("Hakediş Ekle"));
    wrapTitle(this);
    m_amount =
        MoneyField::addTo(column, this, QStringLiteral("Tutar"), QStringLiteral("hakedisAmount"));
    m_day = ProjectPageParts::addDayButton(column, this, "hakedisDate");
    m_note = addLine(QStringLiteral("Not (opsiyonel)"), "hakedisNote");
    addAnswers("hakedisSave");
    m_amount->setFocus();
}

// A day that has no value is stored as 0, and the note loses its outer spaces.
Hakedis HakedisDialog::record() const
{
    return Hakedis(m_projectId, m_day->value().value_or(0), m_amount->amount(),
                   m_note->text().trimmed());
}

// Only the amount can hold the dialog open; the day and the note are taken as they are.
void HakedisDialog::check()
{
    checkMoney(m_amount);
}

// Both `items` and `baseline` are moved into members, so the body has to read m_items and
// m_baseline.
MetrajHakedisDialog::MetrajHakedisDialog(qint64 projectId, QList<PozKalemi> items,
                                         HakedisOperations::MetrajBaseline baseline,
                                         QWidget* parent)
    : FormDialog(parent),
      m_projectId(projectId),
      m_items(std::move(items)),
      m_baseline(std::move(baseline))
{
    setObjectName(QStringLiteral("metrajHakedisDialog"));
    const auto& theme = AppTheme::current();
    setMinimumWidth(kWidth);
    setMaximumWidth(kWidth);
    QVBoxLayout* outer = startForm(QStringLiteral("Hakediş Ekle — Metraj"));
    wrapTitle(this);

    QScrollArea* scroll = ScrollPage::area(this, QStringLiteral("metrajScroll"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The items lie on the dialog's own ground.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("metrajItems"));
    // The selector limits the transparent ground to this widget. A bare rule would pass down to
    // the labels and input fields inside it.
    content->setStyleSheet(QStringLiteral("#metrajItems { background: transparent; }"));
    QVBoxLayout* column = paddedColumn(content, QMargins(0, 0, 8, 0));

    m_day = ProjectPageParts::addDayButton(column, content, "metrajDate");
    ProjectPageParts::divider(column, content);

    // One row is built for each item, including one without an id, so that the field lists stay in
    // step with m_items.
    for (int i = 0; i < m_items.size(); ++i) {
        const PozKalemi& item = m_items.at(i);
        // An item without an id, or one the baseline doesn't know, counts as having 0 before.
        const double previous = item.id ? m_baseline.previous.value(*item.id, 0.0) : 0.0;
        auto* row = new QHBoxLayout;
        auto* description = namedLabel(QStringLiteral("metrajDescription"), theme.font(12), content,
                                       item.description);
        description->setWordWrap(true);
        // Ignoring the label's own width lets the 3 to 2 stretch divide the row, so a long
        // description wraps instead of pushing the field aside.
        description->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(description, 3);
        auto* fieldColumn = new QVBoxLayout;
        fieldColumn->setSpacing(2);
        auto* label = fontLabel(QStringLiteral("Kümülatif ") + item.unit, theme.font(11), content);
        fieldColumn->addWidget(label);
        // A previous quantity of 0 leaves the field blank; any other is filled in, ready to be
        // raised.
        auto* field =
            new QLineEdit(previous != 0 ? TurkishFormat::fieldText(previous) : QString(), content);
        field->setObjectName(QStringLiteral("metrajField_") + QString::number(i));
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        fieldColumn->addWidget(field);
        auto* hint = namedLabel(
            QStringLiteral("metrajPrevious_") + QString::number(i), theme.font(11), content,
            QStringLiteral("Önceki: ") +
                TurkishFormat::locale().toString(static_cast<qlonglong>(std::llround(previous))));
        hint->setStyleSheet(QStringLiteral("color: %1;").arg(theme.scheme.onSurfaceVariant.name()));
        fieldColumn->addWidget(hint);
        auto* error =
            namedLabel(QStringLiteral("metrajError_") + QString::number(i), theme.font(11), content,
                       QStringLiteral("Geçerli bir miktar girin"));
        error->setStyleSheet(QStringLiteral("color: %1;").arg(theme.scheme.error.name()));
        error->hide();
        fieldColumn->addWidget(error);
        row->addLayout(fieldColumn, 2);
        column->addLayout(row);
        m_fields.append(field);
        m_fieldErrors.append(error);
        // The starting text was given in the field's constructor, before this connection, so
        // recompute() isn't triggered while the total and warning labels don't exist yet.
        connect(field, &QLineEdit::textChanged, this, &MetrajHakedisDialog::recompute);
    }
    column->addStretch();
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    // The period's amount, its warning and the note stay in sight however long the list is.
    ProjectPageParts::divider(outer, this);
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(new QLabel(QStringLiteral("Bu dönem hakediş tutarı"), this), 1);
    m_total = namedLabel(QStringLiteral("metrajTotal"), theme.font(15, 700), this);
    totalRow->addWidget(m_total);
    outer->addLayout(totalRow);
    m_warning = namedLabel(QStringLiteral("metrajWarning"), this,
                           QStringLiteral("Bu dönem hakediş tutarı sıfır veya negatif — en az bir "
                                          "kalemde kümülatif miktarı artırın"));
    m_warning->setWordWrap(true);
    m_warning->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px;").arg(Shade::red800.name()));
    outer->addWidget(m_warning);
    m_note = addLine(QStringLiteral("Not (opsiyonel)"), "metrajNote");

    m_save = addAnswers("metrajSave");
    // Sets the opening total, messages and button state. It has to follow the creation of m_total,
    // m_warning and m_save, which it uses.
    recompute();
    // With no items there is no first field to focus.
    if (!m_fields.isEmpty()) {
        m_fields.first()->setFocus();
    }
}

// Builds the map keyed by item id, so items without an id are left out. With a previous quantity
// of 40, a field read as 55 gives 55, while a reading without a value gives 40 again, meaning no
// progress on that item.
CumulativeMap MetrajHakedisDialog::current() const
{
    CumulativeMap map;
    for (int i = 0; i < m_items.size(); ++i) {
        const PozKalemi& item = m_items.at(i);
        if (!item.id) {
            continue;
        }
        const HakedisMetrajService::TypedQuantity typed =
            HakedisMetrajService::readQuantity(m_fields.at(i)->text());
        map.insert(*item.id, typed.value.value_or(m_baseline.previous.value(*item.id, 0.0)));
    }
    return map;
}

Hakedis MetrajHakedisDialog::record() const
{
    return Hakedis(m_projectId, m_day->value().value_or(0), 0, m_note->text().trimmed());
}

// Brings everything that depends on the typed quantities up to date. It is the one place that
// enables or disables the save button, so a new condition for saving belongs here.
void MetrajHakedisDialog::recompute()
{
    bool allRead = true;
    // Goes through all fields without stopping at the first bad one, so each error label is shown
    // or hidden according to its own field.
    for (int i = 0; i < m_fields.size(); ++i) {
        const bool ok = HakedisMetrajService::readQuantity(m_fields.at(i)->text()).ok;
        m_fieldErrors.at(i)->setVisible(!ok);
        allRead = allRead && ok;
    }
    // The service is given the full cumulative quantities together with what was already billed;
    // the result is the amount of this period, in kuruş.
    m_totalKurus = HakedisMetrajService::computeAmountKurus(current(), m_items, m_baseline.billed);
    m_total->setText(TurkishFormat::formatKurus(m_totalKurus));
    m_warning->setVisible(m_totalKurus <= 0);
    if (m_save) {
        // A positive total isn't enough: current() can stand in the previous quantity for a field
        // that doesn't read, so allRead is tested separately. The amount must also pass
        // Money::fits().
        m_save->setEnabled(allRead && m_totalKurus > 0 && Money::fits(m_totalKurus));
    }
}
