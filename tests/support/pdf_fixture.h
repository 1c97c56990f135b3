#pragma once

#include <QByteArray>
#include <QList>
#include <QPageSize>

// A real PDF with one page per given size, each page carrying its number as text.
QByteArray makeTestPdf(const QList<QPageSize>& pages);
