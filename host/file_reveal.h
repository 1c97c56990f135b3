#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "app_entry.h"

// What "share" means on a desktop without a share sheet: the file's folder opens in the
// file manager and the files are on the clipboard, as paths and as file links.
namespace FileReveal {

// Opens the folder of the first path and copies all paths (one a line, after the text
// when one is given). Returns whether the folder could be opened.
bool revealAndCopy(const QStringList& paths, const QString& text);

// The same as a channel's answer: `done` when the folder opened, else a failure
// ("reveal_failed") saying so and that the path waits on the clipboard, never a success.
OrvantaChannelReply revealReply(const QStringList& paths, const QString& text,
                                const QVariant& done);

// Copies a text to the clipboard.
void copyText(const QString& text);

}  // namespace FileReveal
