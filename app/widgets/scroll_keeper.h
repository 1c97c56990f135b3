#pragma once

#include <functional>

class QAbstractItemView;

// Runs `change` on what `view` shows (a reset of its rows), keeping the view scrolled where it
// was. The rows are laid out again at once, so the scroll goes back into the new rows' range
// rather than the empty one a reset leaves until the next layout. A list laid out in batches
// grows its range a batch per turn: the place is taken again as the range reaches it, until the
// user scrolls or the last row has its place. A change while that goes on keeps the same place.
void keepScrollThrough(QAbstractItemView* view, const std::function<void()>& change);
