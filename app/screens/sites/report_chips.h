#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QWidget;

// The chip rows a site report is typed with, on the editor and on the voice entry alike.
namespace ReportChips {

// The weather chips in a wrapping row of their own, in the order of the report's weather
// labels, each named "weatherChip_<i>" and added to `chips`; a click tells `choose` its label.
QWidget* weatherRow(QWidget* parent, QList<QAbstractButton*>& chips,
                    const std::function<void(const QString&)>& choose);
// Ticks the chip of `weather` alone.
void showWeather(const QList<QAbstractButton*>& chips, const QString& weather);
// The wrapping row, named "siteNameChips", that showSiteNames fills.
QWidget* siteNameRow(QWidget* parent);
// The most recent site names as chips in `row`, which hides without any; a click tells
// `choose` the name.
void showSiteNames(QWidget* row, const QStringList& names,
                   const std::function<void(const QString&)>& choose);

}  // namespace ReportChips
