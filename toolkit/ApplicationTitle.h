#pragma once

#include <QString>

namespace orbivane::toolkit {

// The title that the application carries when it sets none of its own,
// derived from the executable's file name: the part after the last "/",
// cut at its first ".", every character after the first lower-cased and the
// first kept as it is. "/opt/Orbivane.bin" gives "Orbivane",
// "/usr/bin/orbivane" gives "orbivane".
QString TitleFromExecutablePath(const QString& executablePath);

}  // namespace orbivane::toolkit
