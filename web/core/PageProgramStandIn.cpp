// The browser's stand-in for cli/PageProgramRun.cpp: a page has no
// program to run, so a page asked for is refused as orbivane-cli refuses
// one whose program could not be started.

#include "cli/PageProgramRun.h"

#include "cli/SystemErrorText.h"
#include "pages/PageProgram.h"

#include <cerrno>

namespace orbivane::cli {

std::string InstalledPageProgram() {
    return std::string(pages::PageProgramName);
}

Refusable<pages::PageOutcome> RunPageProgram(const std::string& program, const pages::PageRequest& /*request*/,
                                             std::string& /*out*/) {
    return Refusal{"a página não foi desenhada: não foi possível executar " + program + ": " + SystemErrorText(ENOENT),
                   true};
}

}  // namespace orbivane::cli
