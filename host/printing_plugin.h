#pragma once

#include <memory>

#include "native_plugin.h"

class PrintingBackend;
class PrintingPart;
class QWidget;

// Printing PDF bytes: the list of the machine's printers, the platform's printer picker,
// printing directly on a named printer (or into a file), the print dialog, and sharing a
// PDF (saved privately, then shown in its folder and copied). The printing itself is done
// by the printing part at `partPath`, loaded on the first call.
class PrintingPlugin : public NativePlugin {
public:
    PrintingPlugin(QWidget* parent, const QString& partPath);
    ~PrintingPlugin() override;

private:
    using BackendHandler = std::function<OrvantaChannelReply(PrintingBackend&, const QVariantMap&)>;

    // A method that needs the part: without it the call is answered with why it is missing.
    void addPrintingMethod(const QString& method, BackendHandler handler);

    std::unique_ptr<PrintingPart> m_part;
};
