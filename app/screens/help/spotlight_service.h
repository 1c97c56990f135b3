#pragma once

#include <QString>

class QWidget;

// Points at the control a help topic speaks of: waits for the control to show on the freshly
// opened screen, scrolls it to the middle of its scroll areas and lays the spotlight over its
// window. Every failure ends quietly: the control never showed, the caller went, or the control
// went while scrolling.
class SpotlightService {
public:
    static constexpr int kAttempts = 20;
    static constexpr int kRetryMs = 150;
    static constexpr int kScrollMs = 250;

    // Returns at once; the spotlight, when its control is found, comes later. It stops when
    // `context` is gone by the time the control is found.
    static void show(QWidget* context, const QString& message, const QString& key);
};
