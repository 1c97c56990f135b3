#pragma once

#include "models/document_summary.h"
#include "screens/dashboard/tap_card.h"

// A document whose validity has run out ("Doldu") or runs out within 30 days ("Doluyor");
// a tap opens its file, downloaded first on a client; a failure shows in a snack bar.
class ExpiryTile : public TapCard {
    Q_OBJECT
public:
    ExpiryTile(const DocumentSummary& document, bool expired, const QString& personName,
               QWidget* parent = nullptr);

private:
    DocumentSummary m_document;
};
