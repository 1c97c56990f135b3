#pragma once

class QPlainTextEdit;

// A multi-line field that stops at a length, as a line field's maximum length does: what a key,
// a paste or a new text would bring past it is left out.
struct TextLengthLimit {
    static void apply(QPlainTextEdit* field, int maxChars);
};
