#pragma once

// How long a text typed into the program may be, in UTF-16 units as a line field counts them.
// The fields of the screens stop there and the office server refuses anything longer, so
// nothing typed is refused and no request makes every client carry megabytes in a title.
struct TextLimits {
    // Names, titles, categories and the like: one line that lists show whole.
    static constexpr int kName = 300;
    // Notes, descriptions and any other text; above the 32767 that a line field takes.
    static constexpr int kNote = 50'000;
};
