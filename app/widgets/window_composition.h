#pragma once

#include <optional>

class QWidget;
struct xcb_connection_t;

// Whether the window system shows a translucent window over what lies beneath it. On X that
// takes a compositing manager, which owns the screen's "_NET_WM_CM_S<n>" selection; without one
// (a bare X server, Xvfb, many remote desktops) a window's clear pixels come out black. Every
// translucent window of the program asks here and draws itself opaque when the answer is no.
class WindowComposition {
public:
    static bool composesTranslucentWindows();
    // Makes `window` translucent, before it is first shown, when that is composed; returns
    // whether it did.
    static bool makeTranslucent(QWidget* window);
    // Whether a compositing manager holds the selection of `screen` on the X server.
    static bool compositorRunning(xcb_connection_t* connection, int screen);

    // Tests pin the answer; none asks the window system again.
    static void setAnswerForTesting(std::optional<bool> answer);
};
