/*
 * Gives the Turkish label of a handover status, and an empty text for a value outside the enum.
 */
#include "models/zimmet_durumu.h"

namespace ZimmetDurumlari {

QString label(ZimmetDurumu status)
{
    switch (status) {
    case ZimmetDurumu::zimmette:
        return QStringLiteral("Zimmette");
    case ZimmetDurumu::iadeEdildi:
        return QStringLiteral("İade Edildi");
    case ZimmetDurumu::kayip:
        return QStringLiteral("Kayıp");
    }
    return {};
}

}  // namespace ZimmetDurumlari
