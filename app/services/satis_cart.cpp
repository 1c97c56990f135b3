/*
 * The cart holds each line's quantity and price as text and derives the numbers from it on demand.
 * An add writes texts, readNumber() parses them again at each reading, and total() runs through
 * saleLines() into SatisService::computeTotal. Text that cannot be read is 0 on that path, so
 * firstUnread() has to be asked before a sale is made from the lines.
 */
#include "services/satis_cart.h"

#include <QLocale>

#include <cmath>

#include "services/satis_service.h"
#include "utils/turkish_format.h"

SatisCart::Added SatisCart::add(const StokMalzeme& material)
{
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].material.id == material.id) {
            // The new text comes from the parsed number: "2" becomes "3", and unreadable text
            // reads as 0 and so becomes "1".
            m_lines[i].quantityText = quantityText(m_lines[i].miktar() + 1);
            return {i, false};
        }
    }
    m_lines.append({material, QStringLiteral("1"),
                    material.salePrice != 0 ? numberText(material.salePrice) : QString()});
    return {static_cast<int>(m_lines.size()) - 1, true};
}

void SatisCart::remove(int index)
{
    if (index >= 0 && index < m_lines.size()) {
        m_lines.removeAt(index);
    }
}

std::optional<SatisCart::Unread> SatisCart::firstUnread() const
{
    const auto unread = [](const QString& text) {
        // Blank text passes here although it too reads as 0; SatisService::validate then refuses
        // the zero quantity but accepts a zero price.
        return !text.trimmed().isEmpty() && !TurkishFormat::parseAmount(text);
    };
    for (int i = 0; i < m_lines.size(); ++i) {
        if (unread(m_lines[i].quantityText)) {
            return Unread{i, false, SatisService::kUnreadQuantity};
        }
        if (unread(m_lines[i].priceText)) {
            return Unread{i, true, SatisService::kUnreadPrice};
        }
    }
    return std::nullopt;
}

double SatisCart::total() const
{
    // The same sum the completed sale stores.
    return SatisService::computeTotal(saleLines());
}

QList<SatisKalemi> SatisCart::saleLines() const
{
    QList<SatisKalemi> out;
    out.reserve(m_lines.size());
    for (const Line& line : m_lines) {
        out.append(SatisKalemi(line.material.id.value_or(0), line.miktar(), line.birimFiyat()));
    }
    return out;
}

double SatisCart::readNumber(const QString& text)
{
    return TurkishFormat::parseAmount(text).value_or(0);
}

QString SatisCart::numberText(double value)
{
    // The shared field form; a stored zero still shows as a number.
    return value == 0 ? QStringLiteral("0") : TurkishFormat::fieldText(value);
}

QString SatisCart::quantityText(double value)
{
    // These tests must precede the cast, since converting NaN, infinity or a value beyond qint64
    // is undefined. Below 1e15 a double also holds whole numbers exactly.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
        return QString::number(static_cast<qint64>(value));
    }
    return numberText(value);
}
