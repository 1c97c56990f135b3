#pragma once

#include <QByteArray>
#include <QList>
#include <QPageSize>
#include <QStringList>

// A real PDF with one page per text, the text written as a text layer; an empty text gives
// a page without text, as a scan has. Pages are A4 unless sizes are given, one per page.
QByteArray makeTextPdf(const QStringList& pageTexts, const QList<QPageSize>& sizes = {});
