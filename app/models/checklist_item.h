#pragma once

#include <QString>

#include <optional>

// One entry of a service request's work checklist. It has no table: the request stores its
// checklist as one text, an item per line in the form "1|text" (done) or "0|text".
class ChecklistItem {
public:
    ChecklistItem() = default;
    ChecklistItem(QString text, bool done) : text(std::move(text)), done(done) {}

    QString text;
    bool done = false;

    // The item of a stored line; none for a line without "|" or with a blank text.
    static std::optional<ChecklistItem> fromLine(const QString& line);
    // A "|" in the text becomes a blank, so the line reads back as one item.
    QString toLine() const;
    ChecklistItem copyWith(bool newDone) const { return ChecklistItem(text, newDone); }

    bool operator==(const ChecklistItem& other) const = default;
};
