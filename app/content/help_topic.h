#pragma once

#include <QString>
#include <QStringList>

// One built-in how-to topic. Keywords are written already normalized so that the search
// compares them as they are.
struct HelpTopic {
    QString id;
    QString category;
    QString title;
    QStringList keywords;
    QStringList steps;
    // The sidebar destination the topic's button opens; empty for none.
    QString route;
    // The control on that screen that the topic speaks of; empty for none.
    QString spotlightKey;
    // The bubble text for that control; the title stands in when empty.
    QString spotlightMessage;

    bool operator==(const HelpTopic& other) const = default;
};
