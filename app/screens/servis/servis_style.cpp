/*
 * Maps a request's state to an icon name and a colour, and a response-time level to a colour. The
 * functions hold no state, so the same value gives the same look wherever it is drawn.
 */
#include "screens/servis/servis_style.h"

QString ServisStyle::durumIcon(ServisDurumu durum)
{
    // Without a default label the compiler can warn about a state that has no case. The return
    // after the switch serves a value outside the enum, possible where a number is cast to it.
    switch (durum) {
    case ServisDurumu::beklemede:
        return QStringLiteral("hourglass_empty");
    case ServisDurumu::atandi:
        return QStringLiteral("person_pin_circle");
    case ServisDurumu::devamEdiyor:
        return QStringLiteral("build");
    case ServisDurumu::tamamlandi:
        return QStringLiteral("check_circle");
    case ServisDurumu::iptal:
        return QStringLiteral("cancel");
    case ServisDurumu::sahaTamamlandi:
        return QStringLiteral("task_alt");
    }
    return QStringLiteral("build");
}

QColor ServisStyle::durumColor(ServisDurumu durum)
{
    // Material orange, blue, purple, green, grey and teal at shade 500.
    switch (durum) {
    case ServisDurumu::beklemede:
        return QColor(0xFF, 0x98, 0x00);
    case ServisDurumu::atandi:
        return QColor(0x21, 0x96, 0xF3);
    case ServisDurumu::devamEdiyor:
        return QColor(0x9C, 0x27, 0xB0);
    case ServisDurumu::tamamlandi:
        return QColor(0x4C, 0xAF, 0x50);
    case ServisDurumu::iptal:
        return QColor(0x9E, 0x9E, 0x9E);
    case ServisDurumu::sahaTamamlandi:
        return QColor(0x00, 0x96, 0x88);
    }
    // A value outside the enum gets the same grey as iptal.
    return QColor(0x9E, 0x9E, 0x9E);
}

QColor slaColor(SlaLevel level)
{
    switch (level) {
    case SlaLevel::yesil:
        // fromRgba() reads the top byte as alpha, so the leading FF is what makes the colour
        // opaque.
        return QColor::fromRgba(0xFF388E3C);
    case SlaLevel::sari:
        return QColor::fromRgba(0xFFEF6C00);
    case SlaLevel::kirmizi:
        return QColor::fromRgba(0xFFD32F2F);
    }
    return QColor::fromRgba(0xFF388E3C);
}
