#pragma once

#include <array>

// The surroundings under which a colour is seen, for the CAM16 appearance model. The program
// uses one: sRGB's D65 white, an average surround and a mid-grey background.
struct ViewingConditions {
    double n = 0;
    double aw = 0;
    double nbb = 0;
    double ncb = 0;
    double c = 0;
    double nc = 0;
    std::array<double, 3> rgbD{};
    double fl = 0;
    double flRoot = 0;
    double z = 0;

    static const ViewingConditions& standard();
    static ViewingConditions make(double adaptingLuminance, double backgroundLstar, double surround,
                                  bool discountingIlluminant);
};
