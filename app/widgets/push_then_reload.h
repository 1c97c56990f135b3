#pragma once

#include <functional>

class QWidget;

// Pushes `page` over `from` (PageStack::pushOver); `reload` runs once it closes, while `from` is
// still in its place (isStillPlaced): whatever happened there, `from` reads again.
void pushThenReload(QWidget* from, QWidget* page, std::function<void()> reload);
