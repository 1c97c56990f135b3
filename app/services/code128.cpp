/*
 * Has the zint library encode a text as Code 128 and keeps the dark bars, measured in modules. The
 * constructor does all the work and throws on failure, so an existing object holds a finished
 * symbol.
 */
#include "services/code128.h"

#include <memory>

#include <zint.h>

#include "utils/app_error.h"

namespace {

struct SymbolDeleter {
    // Lets unique_ptr release the symbol through the library, on the throwing paths too.
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

}  // namespace

Code128::Code128(const QString& text)
{
    if (text.isEmpty()) {
        throw AppError(QStringLiteral("Barkod boş olamaz."));
    }
    for (const QChar c : text) {
        // Code 128 reaches Latin-1 only through FNC4, which scanners read back differently.
        if (c.unicode() > 0x7F) {
            throw AppError(QStringLiteral("Barkodda kullanılamayan karakter var: ") + QString(c));
        }
    }
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        throw AppError(QStringLiteral("Barkod oluşturulamadı."));
    }
    symbol->symbology = BARCODE_CODE128;
    symbol->show_hrt = 0;
    // The check above admits only 7-bit characters, so this conversion loses nothing.
    const QByteArray data = text.toLatin1();
    const int encoded = ZBarcode_Encode(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
    // Results below ZINT_ERROR are warnings and accepted. The order matters: the vector is built
    // only after a successful encoding, and its width is read only if it exists.
    if (encoded >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR ||
        !symbol->vector || symbol->vector->width <= 0) {
        throw AppError(QStringLiteral("Barkod oluşturulamadı: ") +
                       QString::fromLatin1(symbol->errtxt));
    }
    // The vector is drawn at the symbol's scale; the module count brings it back to modules.
    const double unit = double(symbol->vector->width) / symbol->width;
    for (const zint_vector_rect* rect = symbol->vector->rectangles; rect; rect = rect->next) {
        // For 68 modules drawn 136 wide, unit is 2, and a bar at 22 of width 4 is stored as 11 and
        // 2.
        m_bars.append({rect->x / unit, rect->width / unit});
    }
    m_modules = symbol->width;
}
