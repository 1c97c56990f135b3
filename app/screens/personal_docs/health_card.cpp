/*
 * Builds a person's health card in one pass in the constructor: a head row with colour dot, name
 * and risk chip, then a row of figures, then the checklist. The numbers arrive counted in a
 * DocsHealth; the code here formats them, picks their colours and leaves out what does not apply.
 * addMiniStat and addChecklistRow append to the layouts the constructor hands them, so the order
 * of the calls is the order on screen. The card keeps neither the person nor the health, so
 * changed figures need a new card.
 */
#include "screens/personal_docs/health_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "utils/turkish_format.h"
#include "utils/turkish_text.h"
#include "widgets/audit_row_model.h"
#include "widgets/divider_line.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/rounded_panel.h"
#include "widgets/text_colour.h"

namespace {

// Derives the object name from the caption itself, so rewording a caption in the constructor also
// changes the name its value label is found by.
QString statName(const QString& label)
{
    QString name;
    for (const QString& word : TurkishText::foldWords(label).split(QLatin1Char(' '))) {
        if (!word.isEmpty()) {
            name += word.left(1).toUpper() + word.mid(1);
        }
    }
    return QStringLiteral("stat") + name;
}

// valid and noExpiry leave the switch and share the green after it. A status added to the enum
// without its own case would turn green as well.
QColor colourOf(DocStatus status)
{
    switch (status) {
    case DocStatus::expiringSoon:
        return Shade::amber700;
    case DocStatus::expired:
        return Shade::deepOrange700;
    case DocStatus::missing:
        return Shade::red800;
    case DocStatus::valid:
    case DocStatus::noExpiry:
        break;
    }
    return Shade::green800;
}

}  // namespace

// Static and public, so the risk colours can be used without building a card. low falls through to
// the green at the end.
QColor HealthCard::riskColor(DocsHealth::Risk risk)
{
    switch (risk) {
    case DocsHealth::Risk::high:
        return Shade::red800;
    case DocsHealth::Risk::medium:
        return Shade::amber700;
    case DocsHealth::Risk::low:
        break;
    }
    return Shade::green800;
}

HealthCard::HealthCard(const Employee& person, const DocsHealth& health, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("healthCard"));
    const AppThemeData& theme = AppTheme::current();
    setRoundedGround(this, theme.cardBackground.name(),
                     QStringLiteral("1px solid ") + theme.edge.name());
    auto* column = paddedColumn(this, {16, 12, 16, 12}, 10);

    auto* head = new QHBoxLayout;
    auto* dot = new QLabel(this);
    dot->setFixedSize(12, 12);
    // The stored colour is read as ARGB and name() drops its alpha: 0xFF1976D2 gives "#1976d2". A
    // radius of 6, half the 12 pixel side, turns the square label into a circle.
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;")
                           .arg(QColor::fromRgba(quint32(person.color)).name()));
    head->addWidget(dot);
    auto* name =
        namedLabel(QStringLiteral("healthName"), theme.font(16, 700), this, person.fullName);
    // The stretch gives the name the spare width, which pushes the chip to the right end.
    head->addWidget(name, 1);
    const QColor risk = riskColor(health.risk);
    auto* chip = namedLabel(QStringLiteral("healthRisk"), theme.font(12, 600), this,
                            QStringLiteral("Risk: ") + DocsHealth::riskLabel(health.risk));
    // The chip's text has the full risk colour and its ground the same colour at alpha 30 of 255,
    // about 12 percent. name() carries no alpha, so the ground is put together from the three
    // channels.
    chip->setStyleSheet(
        QStringLiteral("color: %1; background: rgba(%2, %3, %4, 30); border-radius: 10px; "
                       "padding: 3px 10px;")
            .arg(risk.name())
            .arg(risk.red())
            .arg(risk.green())
            .arg(risk.blue()));
    head->addWidget(chip);
    column->addLayout(head);

    auto* figures = new QHBoxLayout;
    figures->setSpacing(12);
    addMiniStat(figures, QStringLiteral("Belge"), TurkishFormat::formatCount(health.documentCount),
                Shade::blue700);
    // A person without tracked types gets no "Eksik" figure, rather than a green 0 that would read
    // as complete.
    if (health.tracksTypes) {
        addMiniStat(figures, QStringLiteral("Eksik"),
                    TurkishFormat::formatCount(health.missingCount),
                    health.missingCount == 0 ? Shade::green800 : Shade::red800);
    }
    // Documents already expired count together with those expiring soon: 2 expired and 1 soon show
    // 3. One of either kind is enough to turn the figure from green to orange.
    const int expiring = health.expiredCount + health.soonCount;
    addMiniStat(figures, QStringLiteral("Süresi bitecek"), QString::number(expiring),
                expiring == 0 ? Shade::green800 : Shade::deepOrange700);
    // completion is optional, and without it the figure is left out. The percent sign goes in
    // front, as Turkish writes it: 80 shows as "%80" in amber, 100 as "%100" in green.
    if (health.completion) {
        addMiniStat(figures, QStringLiteral("Tamamlanma"),
                    QStringLiteral("%") + QString::number(*health.completion),
                    *health.completion < 100 ? Shade::amber700 : Shade::green800);
    }
    // This figure keeps its place with a dash when there is no last action.
    addMiniStat(
        figures, QStringLiteral("Son işlem"),
        health.lastAction ? TurkishFormat::formatDateMs(*health.lastAction) : QStringLiteral("-"),
        Shade::blueGrey600);
    column->addLayout(figures);

    if (!health.checklist.isEmpty()) {
        addDivider(column, this, theme.edge.name());
        auto* heading = namedLabel(QStringLiteral("checklistHeading"), theme.font(13, 600), this,
                                   QStringLiteral("Belge kontrol listesi"));
        column->addWidget(heading);
        for (const TypeStatus& status : health.checklist) {
            addChecklistRow(column, status);
        }
    }
}

// The labels are children of the card, since a layout cannot own widgets as a parent. Each cell is
// added with stretch 1, so the cells share the width and those left grow when a figure is omitted.
void HealthCard::addMiniStat(QHBoxLayout* row, const QString& label, const QString& value,
                             const QColor& color)
{
    const AppThemeData& theme = AppTheme::current();
    auto* cell = new QVBoxLayout;
    cell->setSpacing(0);
    auto* number = namedLabel(statName(label), theme.font(18, 700), this, value);
    setTextColour(number, color);
    number->setAlignment(Qt::AlignHCenter);
    auto* caption = fontLabel(label, theme.font(11), this);
    setTextColour(caption, theme.scheme.onSurfaceVariant);
    caption->setAlignment(Qt::AlignHCenter);
    cell->addWidget(number);
    cell->addWidget(caption);
    row->addLayout(cell, 1);
}

// The icon and the status text share one colour. The object names repeat from row to row, so a
// single label is found through its own "checklistRow" widget.
void HealthCard::addChecklistRow(QVBoxLayout* column, const TypeStatus& status)
{
    const AppThemeData& theme = AppTheme::current();
    const QColor colour = colourOf(status.status);
    auto* line = new QWidget(this);
    line->setObjectName(QStringLiteral("checklistRow"));
    auto* row = edgeRow(line);
    row->addWidget(iconOnlyLabel(AuditRowModel::statusIcon(status.status), colour, 18, line));
    auto* name = namedLabel(QStringLiteral("checklistType"), line, status.typeName);
    row->addWidget(name, 1);
    auto* text = namedLabel(QStringLiteral("checklistStatus"), theme.font(12, 600), line,
                            DocsHealth::statusText(status));
    setTextColour(text, colour);
    row->addWidget(text);
    column->addWidget(line);
}
