#pragma once

#include <QByteArray>

#include <functional>

class QPDF;
class QPDFWriter;

// Writes a qpdf document into memory; `configure` may set writer options (encryption, ...)
// before the write.
class QpdfBytes {
public:
    static QByteArray write(QPDF& pdf, const std::function<void(QPDFWriter&)>& configure = {});
};
