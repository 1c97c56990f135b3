#pragma once

#include "services/global_search_service.h"
#include "widgets/row_list_model.h"

// The strip of other records the search found; each card in its kind's icon and colour.
class GlobalResultModel : public RowListModel<GlobalSearchResult> {
public:
    enum Role { SubtitleRole = Qt::UserRole + 1, IconRole, ColorRole };

    explicit GlobalResultModel(QObject* parent = nullptr);
};
