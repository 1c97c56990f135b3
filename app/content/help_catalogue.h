#pragma once

#include <QList>

#include "content/help_topic.h"

// The fixed list of help topics. Its order is the order of the category headings, of the
// topics under each heading and of equal search results.
class HelpCatalogue {
public:
    static const QList<HelpTopic>& topics();
};
