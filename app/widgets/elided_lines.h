#pragma once

#include <QStringList>

class QFont;

// Up to `maxLines` lines of `text` wrapped at `width` in `font`, the last one cut with an ellipsis
// when more would follow: the lines a card paints its wrapping title in. With `restOnOneLine`
// the cut line gathers the rest's line breaks and runs of spaces into single spaces.
QStringList elidedLines(const QString& text, const QFont& font, int width, int maxLines,
                        bool restOnOneLine = false);
