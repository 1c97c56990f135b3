/*
 * Hands back an empty string, without an error, on a call.
 */
#include "services/ocr_service.h"

QString OcrService::ocrPage()
{
    return {};
}
