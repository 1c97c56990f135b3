#pragma once

#include "widgets/shell_page.h"

// Stands for a destination whose screen is not in the program yet, under the destination's
// title. `action`, when given, is laid under the message and taken over.
class DestinationPlaceholder : public ShellPage {
    Q_OBJECT
public:
    explicit DestinationPlaceholder(const QString& title, QWidget* action = nullptr,
                                    QWidget* parent = nullptr);
};
