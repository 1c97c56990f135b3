/*
 * Reads and writes a checklist item as one line: "1" or "0", a bar, then the text.
 */
#include "models/checklist_item.h"

std::optional<ChecklistItem> ChecklistItem::fromLine(const QString& line)
{
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        return std::nullopt;
    }
    // Only the first bar separates: the text keeps any later one, untrimmed.
    QString text = line.mid(bar + 1);
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    // Any mark other than exactly "1" reads as not done.
    return ChecklistItem(std::move(text), QStringView(line).left(bar) == QLatin1String("1"));
}

QString ChecklistItem::toLine() const
{
    QString safe = text;
    // Bars become spaces, so "0|a|b" is written back as "0|a b".
    safe.replace(QLatin1Char('|'), QLatin1Char(' '));
    return (done ? QStringLiteral("1|") : QStringLiteral("0|")) + safe;
}
