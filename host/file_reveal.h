#pragma once

#include <QString>
#include <QStringList>

// What "share" means on a desktop without a share sheet: the file's folder opens in the
// file manager and the files are on the clipboard, as paths and as file links.
namespace FileReveal {

// Opens the folder of the first path and copies all paths (one a line, after the text
// when one is given). Returns whether the folder could be opened.
bool revealAndCopy(const QStringList& paths, const QString& text);

// Copies a text to the clipboard.
void copyText(const QString& text);

}  // namespace FileReveal
