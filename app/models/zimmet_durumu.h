#pragma once

#include <QString>

// Where a handed-over item is now. Stored by index, which is also the list order (held items
// first): values are only ever appended.
enum class ZimmetDurumu { zimmette, iadeEdildi, kayip };

namespace ZimmetDurumlari {

inline constexpr int kCount = 3;

// "Zimmette", "İade Edildi", "Kayıp".
QString label(ZimmetDurumu status);

}  // namespace ZimmetDurumlari
