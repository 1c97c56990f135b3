/*
 * Builds PDFs as plain byte strings. The two public functions collect object bodies in a list,
 * where an object's number is its index plus one, and file() then adds the header, cross-reference
 * table and trailer. References are computed from the list's size or written as fixed numbers, so
 * the order of the appends matters.
 */
#include "support/hand_made_pdf.h"

#include <QList>

namespace HandMadePdf {

namespace {

QByteArray stream(const QByteArray& dictionary, const QByteArray& content)
{
    // /Length counts the content alone, not the line break before endstream.
    return "<< " + dictionary + " /Length " + QByteArray::number(content.size()) + " >>\nstream\n" +
           content + "\nendstream";
}

QByteArray ref(qsizetype number)
{
    return QByteArray::number(number) + " 0 R";
}

// The objects numbered from 1 in order, with a cross-reference table and object 1 as root.
QByteArray file(const QList<QByteArray>& objects)
{
    // This header is 9 bytes long, so object 1 starts at offset 9 and its table entry reads
    // 0000000009.
    QByteArray out("%PDF-1.4\n");
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(out.size());
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    // The table has one entry more than there are objects, because entry 0 heads the free list.
    // Each entry must be exactly 20 bytes, hence the space before the line break.
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets) {
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

const QByteArray kFont = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";

}  // namespace

QByteArray withPageTree(int pages, PageTree tree, const QByteArray& text)
{
    // 1 catalog, 2 page tree, 3 font, then each page and its content, then a spare array.
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", QByteArray(), kFont};
    QByteArray kids;
    for (int i = 0; i < pages; ++i) {
        // Three objects come first, so page 0 is object 4 with its content in 5, and page 1 is 6
        // with 7.
        const qsizetype page = objects.size() + 1;
        kids += (i ? " " : "") + ref(page);
        objects.append(
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font "
            "<< /F1 3 0 R >> >> /Contents " +
            ref(page + 1) + " >>");
        objects.append(stream(
            QByteArray(),
            "BT /F1 24 Tf 72 720 Td (Sayfa " + QByteArray::number(i + 1) + ' ' + text + ") Tj ET"));
    }
    const QByteArray count = " /Count " + QByteArray::number(pages) + " >>";
    switch (tree) {
    case PageTree::Sound:
        objects[1] = "<< /Type /Pages /Kids [" + kids + "]" + count;
        break;
    case PageTree::KidsNotArray:
        objects[1] = "<< /Type /Pages /Kids " + ref(4) + count;
        break;
    case PageTree::KidsNested:
        objects.append("[" + kids + "]");
        // The array was appended just before, so the list's size is its number: 8 for two pages.
        objects[1] = "<< /Type /Pages /Kids [" + ref(objects.size()) + "]" + count;
        break;
    case PageTree::Loop:
        objects[1] = "<< /Type /Pages /Kids [" + kids + " 2 0 R]" + count;
        break;
    }
    return file(objects);
}

QByteArray endlessPage()
{
    constexpr int kDepth = 16;
    constexpr int kSpread = 4;
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                              "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", QByteArray(), kFont};
    QByteArray leaf;
    for (int line = 0; line < 40; ++line) {
        leaf += "BT /F1 12 Tf 10 " + QByteArray::number(line * 14) + " Td (Ali Veli Ayse) Tj ET ";
    }
    objects.append(
        stream("/Type /XObject /Subtype /Form /BBox [0 0 600 800] /Resources << /Font "
               "<< /F1 4 0 R >> >>",
               leaf));
    QByteArray drawNext;
    for (int i = 0; i < kSpread; ++i) {
        drawNext += "q 0.5 0 0 0.5 0 0 cm /X Do Q ";
    }
    // Each form draws the object appended before it: level 1 is object 6 and draws the leaf, 5.
    // The fifteen levels end at object 20, so the leaf is drawn 4^15 times, about a billion.
    for (int level = 1; level < kDepth; ++level) {
        objects.append(
            stream("/Type /XObject /Subtype /Form /BBox [0 0 600 800] /Resources << "
                   "/XObject << /X " +
                       ref(objects.size()) + " >> >>",
                   drawNext));
    }
    const qsizetype top = objects.size();
    objects.append(stream(QByteArray(), "/X Do"));
    // The page can be filled in only now that the outermost form's number is known.
    objects[2] =
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /XObject << "
        "/X " +
        ref(top) + " >> >> /Contents " + ref(top + 1) + " >>";
    return file(objects);
}

}  // namespace HandMadePdf
