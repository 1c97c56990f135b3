#pragma once

#include <QLibrary>
#include <QString>

class PrintingBackend;

// The printing part, loaded on first use and kept loaded: the print system and the PDF
// renderer come with it, so nothing of them is loaded before something is printed.
class PrintingPart {
public:
    explicit PrintingPart(QString path);

    // The part's backend, or null with `error` set to why the part could not be loaded. A
    // failed load is tried again on the next call.
    PrintingBackend* backend(QString* error);

    // `<dataFolder>/parts/printing.so`, where the program's build puts the part.
    static QString pathIn(const QString& dataFolder);

private:
    QLibrary m_library;
    PrintingBackend* m_backend = nullptr;
};
