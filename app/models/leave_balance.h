#pragma once

// A person's annual leave: earned by years of service against taken (not stored).
struct LeaveBalance {
    int entitledDays = 0;
    int usedDays = 0;  // days of the annual-leave records counted

    // Negative when more was taken than earned (an overdrawn balance).
    int remainingDays() const { return entitledDays - usedDays; }
    bool isOverdrawn() const { return remainingDays() < 0; }

    bool operator==(const LeaveBalance& other) const = default;
};
