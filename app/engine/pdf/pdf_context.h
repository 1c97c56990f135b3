#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QPaintDevice;

// The document's faces: regular, bold, and one that carries the signs the two lack ("₺");
// the fallback may be empty.
struct PdfFaces {
    QString regular;
    QString bold;
    QString fallback;
};

// What laying out needs: the document's faces and the device text is measured on.
class PdfContext {
public:
    PdfContext(PdfFaces faces, QPaintDevice* device);

    // The face at `size` points; nothing is italic.
    QFont font(double size, bool bold = false) const;
    QPaintDevice* device() const { return m_device; }
    // The advance of a single line of text.
    double textWidth(const QString& text, double size, bool bold = false) const;

private:
    PdfFaces m_faces;
    QPaintDevice* m_device;
};
