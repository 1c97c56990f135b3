#include "screens/personal_docs/health_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "utils/turkish_format.h"
#include "utils/turkish_text.h"
#include "widgets/hint_label.h"
#include "widgets/rounded_panel.h"

namespace {

const QColor kGreen(0x2E, 0x7D, 0x32);
const QColor kRed(0xC6, 0x28, 0x28);
const QColor kAmber(0xFF, 0xA0, 0x00);
const QColor kDeepOrange(0xE6, 0x4A, 0x19);
const QColor kBlue(0x19, 0x76, 0xD2);
const QColor kBlueGrey(0x54, 0x6E, 0x7A);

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

struct StatusLook {
    QString icon;
    QColor color;
};

StatusLook lookOf(DocStatus status)
{
    switch (status) {
    case DocStatus::expiringSoon:
        return {QStringLiteral("warning"), kAmber};
    case DocStatus::expired:
        return {QStringLiteral("error"), kDeepOrange};
    case DocStatus::missing:
        return {QStringLiteral("cancel"), kRed};
    case DocStatus::valid:
    case DocStatus::noExpiry:
        break;
    }
    return {QStringLiteral("check_circle"), kGreen};
}

}  // namespace

QColor HealthCard::riskColor(DocsHealth::Risk risk)
{
    switch (risk) {
    case DocsHealth::Risk::high:
        return kRed;
    case DocsHealth::Risk::medium:
        return kAmber;
    case DocsHealth::Risk::low:
        break;
    }
    return kGreen;
}

HealthCard::HealthCard(const Employee& person, const DocsHealth& health, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("healthCard"));
    const AppThemeData& theme = AppTheme::current();
    setRoundedGround(this, theme.cardBackground.name(),
                     QStringLiteral("1px solid ") + theme.edge.name());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);

    auto* head = new QHBoxLayout;
    auto* dot = new QLabel(this);
    dot->setFixedSize(12, 12);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;")
                           .arg(QColor::fromRgba(quint32(person.color)).name()));
    head->addWidget(dot);
    auto* name =
        namedLabel(QStringLiteral("healthName"), theme.font(16, 700), this, person.fullName);
    head->addWidget(name, 1);
    const QColor risk = riskColor(health.risk);
    auto* chip = namedLabel(QStringLiteral("healthRisk"), theme.font(12, 600), this,
                            QStringLiteral("Risk: ") + DocsHealth::riskLabel(health.risk));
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
                kBlue);
    if (health.tracksTypes) {
        addMiniStat(figures, QStringLiteral("Eksik"),
                    TurkishFormat::formatCount(health.missingCount),
                    health.missingCount == 0 ? kGreen : kRed);
    }
    const int expiring = health.expiredCount + health.soonCount;
    addMiniStat(figures, QStringLiteral("Süresi bitecek"), QString::number(expiring),
                expiring == 0 ? kGreen : kDeepOrange);
    if (health.completion) {
        addMiniStat(figures, QStringLiteral("Tamamlanma"),
                    QStringLiteral("%") + QString::number(*health.completion),
                    *health.completion < 100 ? kAmber : kGreen);
    }
    addMiniStat(
        figures, QStringLiteral("Son işlem"),
        health.lastAction ? TurkishFormat::formatDateMs(*health.lastAction) : QStringLiteral("-"),
        kBlueGrey);
    column->addLayout(figures);

    if (!health.checklist.isEmpty()) {
        auto* divider = new QFrame(this);
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color: %1;").arg(theme.edge.name()));
        column->addWidget(divider);
        auto* heading = namedLabel(QStringLiteral("checklistHeading"), theme.font(13, 600), this,
                                   QStringLiteral("Belge kontrol listesi"));
        column->addWidget(heading);
        for (const TypeStatus& status : health.checklist) {
            addChecklistRow(column, status);
        }
    }
}

void HealthCard::addMiniStat(QHBoxLayout* row, const QString& label, const QString& value,
                             const QColor& color)
{
    const AppThemeData& theme = AppTheme::current();
    auto* cell = new QVBoxLayout;
    cell->setSpacing(0);
    auto* number = namedLabel(statName(label), theme.font(18, 700), this, value);
    number->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    number->setAlignment(Qt::AlignHCenter);
    auto* caption = new QLabel(label, this);
    caption->setFont(theme.font(11));
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(theme.scheme.onSurfaceVariant.name()));
    caption->setAlignment(Qt::AlignHCenter);
    cell->addWidget(number);
    cell->addWidget(caption);
    row->addLayout(cell, 1);
}

void HealthCard::addChecklistRow(QVBoxLayout* column, const TypeStatus& status)
{
    const AppThemeData& theme = AppTheme::current();
    const StatusLook look = lookOf(status.status);
    auto* line = new QWidget(this);
    line->setObjectName(QStringLiteral("checklistRow"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(iconOnlyLabel(look.icon, look.color, 18, line));
    auto* name = new QLabel(status.typeName, line);
    name->setObjectName(QStringLiteral("checklistType"));
    row->addWidget(name, 1);
    auto* text = namedLabel(QStringLiteral("checklistStatus"), theme.font(12, 600), line,
                            DocsHealth::statusText(status));
    text->setStyleSheet(QStringLiteral("color: %1;").arg(look.color.name()));
    row->addWidget(text);
    column->addWidget(line);
}
