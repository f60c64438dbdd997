#pragma once

// The controls of the main window by kind. The bare window is built with
// exactly these, and click_bench checks that the real window still has them,
// so that the start-up comparison stays like for like.
namespace orbivane::bench {

inline constexpr int GroupBoxCount = 3;
inline constexpr int LineEditCount = 7;
inline constexpr int PushButtonCount = 1;
inline constexpr int LabelCount = 33;
inline constexpr int PictureCount = 2;

// The outer size of the main window at 96 pixels per inch, in pixels.
inline constexpr int WindowWidthPixels = 537;
inline constexpr int WindowHeightPixels = 370;

}  // namespace orbivane::bench
