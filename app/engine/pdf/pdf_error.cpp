/*
 * Builds the message of a PDF failure from its reason and file name, and hands it to FormatError
 * while keeping the reason for later renaming.
 */
#include "engine/pdf/pdf_error.h"

PdfError::PdfError(Reason reason, const QString& fileName)
    : FormatError(text(reason, fileName)), m_reason(reason)
{}

QString PdfError::text(Reason reason, const QString& fileName)
{
    // Without a name the sentence starts with a general word for a PDF file; a known name is put
    // in quotes.
    const QString file = fileName.isEmpty() ? QStringLiteral("PDF dosyası")
                                            : QLatin1Char('"') + fileName + QLatin1Char('"');
    switch (reason) {
    case Reason::PasswordProtected:
        return file + QStringLiteral(" parola korumalı; parolası olmadan açılamıyor.");
    case Reason::TooHeavy:
        return file +
               QStringLiteral(" okunamadı: sayfaları süre ya da bellek sınırı içinde okunamadı.");
    case Reason::PagesLost:
        return file + QStringLiteral(" okunamadı: sayfalarının tümü çıkarılamadı.");
    // Leaves the switch for the closing sentence, which also answers a value outside the enum.
    case Reason::Damaged:
        break;
    }
    return file + QStringLiteral(" okunamadı: bozuk ya da PDF değil.");
}
