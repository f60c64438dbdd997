#pragma once

// Where the embedded files sit in Qt's resource system. The prefix and the
// file names are those of resources/CMakeLists.txt.
namespace orbivane::resources {

inline constexpr char EmblemPicturePath[] = ":/orbivane/emblem.jpg";
inline constexpr char SatellitePicturePath[] = ":/orbivane/satellite.jpg";
// The window icon: 48, 32 and 16 pixels in 16 colours, 256 colours and
// 32-bit colour with alpha, and 128 pixels in 32-bit colour, ten images,
// each size's 32-bit image the last of its size.
inline constexpr char WindowIconPath[] = ":/orbivane/orbivane.ico";

}  // namespace orbivane::resources
