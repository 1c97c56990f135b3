#pragma once

#include <optional>

#include "modules/business_type.h"

// The firm's sector in the preference "business_type", stored by name.
class BusinessTypeService {
public:
    static inline const QString kKey = QStringLiteral("business_type");

    // None while no sector was chosen or when the stored text names none.
    static std::optional<BusinessType> current();
    // Stores the sector, then switches off the modules it does not need. Choosing only ever
    // switches off: a module already off stays off, and choosing again switches its modules
    // off again.
    static void select(BusinessType type);
};
