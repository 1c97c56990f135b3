#pragma once

#include "models/due_document.h"
#include "widgets/tap_card.h"

// A document whose validity has run out ("Doldu") or runs out within 30 days ("Doluyor");
// a tap opens its file, downloaded first on a client; a failure shows in a snack bar.
class ExpiryTile : public TapCard {
    Q_OBJECT
public:
    ExpiryTile(const DueDocument& document, bool expired, const QString& personName,
               QWidget* parent = nullptr);

private:
    DueDocument m_document;
};
