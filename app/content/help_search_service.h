#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include "content/help_topic.h"

// Finds help topics by a typed question. Every word must occur in the title, or else in
// the category with the keywords; title matches come first. The steps are never searched.
class HelpSearchService {
public:
    static QList<HelpTopic> search(const QString& query);
    // The categories in the order of their first topic, each with its topics in order.
    static QList<QPair<QString, QList<HelpTopic>>> byCategory();
};
