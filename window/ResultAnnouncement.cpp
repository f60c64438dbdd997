#include "window/ResultAnnouncement.h"

#include "window/Unit1Layout.h"

#include <algorithm>
#include <span>

namespace orbivane {

// The captions' table gives the order in which the window reads, top to
// bottom, so that what is heard follows what is seen.
std::string ResultAnnouncementText(const TForm1& form) {
    std::string text;
    for (const ResultCaption& link : MainWindowResultCaptions()) {
        const std::span<const AnnouncedResult> announced = MainWindowAnnouncedResults();
        if (std::ranges::find(announced, link.Result) == announced.end()) {
            continue;
        }
        if (!text.empty()) {
            text += ", ";
        }
        text += (form.*link.Caption)->Text() + ' ' + (form.*link.Result)->Text();
    }
    return text;
}

}  // namespace orbivane
