#pragma once
// Window geometry as the program's windows were designed: in twips, 15 to a pixel on a 96-dpi screen.

namespace forms {

constexpr int TwipsPerPixel = 15;
constexpr int FromTwips(int twips) {
    return twips / TwipsPerPixel;
}
constexpr int ToTwips(int pixels) {
    return pixels * TwipsPerPixel;
}

} // namespace forms
