#include "toolkit/ApplicationTitle.h"

namespace orbivane::toolkit {

QString TitleFromExecutablePath(const QString& executablePath) {
    QString name = executablePath.mid(executablePath.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        name.truncate(dot);
    }
    if (name.isEmpty()) {
        return name;
    }
    // The first character is one UTF-16 unit or a surrogate pair; it is kept
    // whole either way.
    const qsizetype firstLength = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(firstLength) + name.mid(firstLength).toLower();
}

}  // namespace orbivane::toolkit
