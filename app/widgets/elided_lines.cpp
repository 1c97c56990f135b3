/*
 * Lets QTextLayout find where each line of the text begins, copies the lines before the last
 * permitted one as they wrap, and elides all remaining text into that last one.
 */
#include "widgets/elided_lines.h"

#include <QFontMetrics>
#include <QTextLayout>

QStringList elidedLines(const QString& text, const QFont& font, int width, int maxLines,
                        bool restOnOneLine)
{
    QStringList lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            // With maxLines 3, the third line takes everything from its start to the end of the
            // text, so an ellipsis appears only when that rest is wider than the line.
            const QString rest = text.mid(line.textStart());
            lines.append(QFontMetrics(font).elidedText(restOnOneLine ? rest.simplified() : rest,
                                                       Qt::ElideRight, width));
        } else {
            lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
        }
    }
    layout.endLayout();
    return lines;
}
