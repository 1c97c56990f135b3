/*
 * Runs a QPDFWriter with its output in memory and hands the result back as a QByteArray.
 */
#include "services/qpdf_bytes.h"

#include <memory>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

QByteArray QpdfBytes::write(QPDF& pdf, const std::function<void(QPDFWriter&)>& configure)
{
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    if (configure) {
        configure(writer);
    }
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    // This constructor copies the bytes, so the result outlives the qpdf buffer.
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                      qsizetype(buffer->getSize()));
}
