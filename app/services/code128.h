#pragma once

#include <QList>
#include <QString>

// A Code 128 symbol as its dark bars, the code sets chosen by the encoder for the shortest
// symbol, without quiet zones or human-readable text.
class Code128 {
public:
    // One bar, in modules from the symbol's left end.
    struct Bar {
        double x = 0;
        double width = 0;
    };

    // Throws AppError for an empty text or one with a character outside 7-bit ASCII.
    explicit Code128(const QString& text);

    const QList<Bar>& bars() const { return m_bars; }
    // The symbol's width in modules.
    double modules() const { return m_modules; }

private:
    QList<Bar> m_bars;
    double m_modules = 0;
};
