#pragma once

#include <QString>

// Where text recognition of pages without a text layer plugs in. There is no engine yet:
// the hook recognises nothing, so such pages keep their empty text and are read by eye.
class OcrService {
public:
    static QString ocrPage();
};
