/*
 * Builds and updates two wrapping rows of chip buttons. The weather chips are made once and then
 * only ticked or unticked, while the site-name chips are made anew on each call. No state is kept
 * here: the caller holds the rows and the weather chips, and hears of clicks through choose.
 */
#include "screens/sites/report_chips.h"

#include <QPushButton>

#include "models/site_report.h"
#include "widgets/flow_layout.h"
#include "widgets/variant_button.h"

namespace {

constexpr int kQuickNames = 6;

QPushButton* chip(const QString& text, const QString& name, QWidget* parent)
{
    return variantButton(name, QStringLiteral("chip"), parent, text);
}

}  // namespace

namespace ReportChips {

QWidget* weatherRow(QWidget* parent, QList<QAbstractButton*>& chips,
                    const std::function<void(const QString&)>& choose)
{
    auto* row = new QWidget(parent);
    auto* layout = new FlowLayout(row, 0, 6, 6);
    for (qsizetype i = 0; i < SiteReport::weatherLabels().size(); ++i) {
        const QString label = SiteReport::weatherLabels().at(i);
        QPushButton* button = chip(label, QStringLiteral("weatherChip_%1").arg(i), row);
        button->setCheckable(true);
        // choose and label are captured by copy, since the click comes after this call has ended.
        QObject::connect(button, &QPushButton::clicked, row, [choose, label] { choose(label); });
        layout->addWidget(button);
        chips.append(button);
    }
    return row;
}

void showWeather(const QList<QAbstractButton*>& chips, const QString& weather)
{
    for (QAbstractButton* button : chips) {
        // Setting the tick from code emits no clicked, so choose is not called. A weather matching
        // no label leaves all chips unticked.
        button->setChecked(button->text() == weather);
    }
}

QWidget* siteNameRow(QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("siteNameChips"));
    new FlowLayout(row, 0, 6, 6);  // the row keeps it
    return row;
}

void showSiteNames(QWidget* row, const QStringList& names,
                   const std::function<void(const QString&)>& choose)
{
    // The cast is unchecked, so row must come from siteNameRow.
    auto* layout = static_cast<FlowLayout*>(row->layout());
    layout->clear();
    // Eight names give six chips, two names give two.
    for (const QString& name : names.mid(0, kQuickNames)) {
        QPushButton* button = chip(name, QStringLiteral("siteNameChip"), row);
        QObject::connect(button, &QPushButton::clicked, row, [choose, name] { choose(name); });
        layout->addWidget(button);
    }
    row->setVisible(!names.isEmpty());
}

}  // namespace ReportChips
