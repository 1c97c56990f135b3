#include <QImage>

#include <gtest/gtest.h>

#include "engine/pdf/pdf_context.h"
#include "engine/pdf/pdf_layout.h"
#include "engine/pdf/pdf_text.h"
#include "engine/report_fonts.h"

// Laid out at its own natural width, a text stays on one line; key-value lines side by side
// rely on it. Some names shape wider than their plain advance.
TEST(PdfTextWidthTest, NaturalWidthKeepsTheTextOnOneLine)
{
    const ReportFonts fonts;
    QImage device(10, 10, QImage::Format_RGB32);
    const PdfContext context(fonts.faces(), &device);
    for (const double size : {10.0, 11.0, 12.0}) {
        for (const bool bold : {false, true}) {
            for (const QString& text :
                 {QStringLiteral("Teknisyen: Mehmet Usta"), QStringLiteral("Mehmet Usta"),
                  QStringLiteral("Müşteri: Ak Yapı"), QStringLiteral("Cihaz: Kombi X200")}) {
                const PdfText block(text, PdfText::Style{size, bold});
                const PdfLayout laid = block.layout(context, block.naturalWidth(context));
                EXPECT_EQ(laid.items.size(), 1) << text.toStdString() << " " << size;
            }
        }
    }
}
