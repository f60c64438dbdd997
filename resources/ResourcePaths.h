#pragma once

// Where the embedded files sit in Qt's resource system. The prefix and the
// file names are those of resources/CMakeLists.txt.
namespace orbivane::resources {

inline constexpr char EmblemPicturePath[] = ":/orbivane/emblem.jpg";
inline constexpr char SatellitePicturePath[] = ":/orbivane/satellite.jpg";
inline constexpr char WindowIconPath[] = ":/orbivane/orbivane.ico";

}  // namespace orbivane::resources
