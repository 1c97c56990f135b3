#pragma once

#include <QString>
#include <QStringList>

// The parts that say something, in order, joined by `separator`; empty ones are left out
// without leaving a separator of their own (a card's subtitle: "Marka · Sürücü" with no
// driver reads "Marka").
QString joinPresent(const QStringList& parts, const QString& separator);
