#include "cli/FetchRun.h"

#include "cli/ArchiveList.h"
#include "cli/CliMessages.h"
#include "cli/ModuleLoad.h"
#include "cli/FetchRecords.h"
#include "fetch/Netrc.h"
#include "cli/SystemErrorText.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace orbivane::cli {
namespace {

constexpr std::string_view LoginArchive = "cddis";
constexpr std::string_view LoginHint =
    "o cddis pede um login Earthdata (urs.earthdata.nasa.gov): ponha no seu ~/.netrc (ou no arquivo de $NETRC), "
    "legível só por você (chmod 600), a linha \"machine urs.earthdata.nasa.gov login USUÁRIO password SENHA\"";
constexpr std::string_view UnsettledFiles = "o download terminou sem dizer o que houve com todos os arquivos";
// The widest progress line, so that it never wraps on a terminal of 80
// columns, where "\r" could not take it back.
constexpr std::size_t WidestProgressLine = 79;

// Writes the records in the files' order as they are settled, and the
// progress line on a terminal.
class RecordWriter : public fetch::FetchObserver {
public:
    RecordWriter(const WantedFiles& wanted, OutputFormat format, BufferedOutput& out, const ByteSink& err,
                 bool showProgress)
        : wanted_(wanted),
          format_(format),
          out_(out),
          err_(err),
          showProgress_(showProgress),
          results_(wanted.Files().size()) {}

    void Finished(const fetch::FileResult& result) override {
        if (result.Index >= results_.size() || results_[result.Index]) {
            return;
        }
        results_[result.Index] = result;
        ClearProgress();
        for (; next_ < results_.size() && results_[next_]; ++next_) {
            AppendFetchRecord(wanted_.Files()[next_], *results_[next_], format_, out_.Text());
        }
        out_.Flush();
    }

    void Progressed(const fetch::Progress& progress) override {
        if (!showProgress_) {
            return;
        }
        std::string line = ProgressLine(progress).substr(0, WidestProgressLine);
        const std::size_t shown = line.size();
        line.append(std::max(shown, drawn_) - shown, ' ');
        err_("\r" + line);
        drawn_ = shown;
    }

    void ClearProgress() {
        if (drawn_ > 0) {
            err_("\r" + std::string(drawn_, ' ') + "\r");
            drawn_ = 0;
        }
    }

    bool AllSettled() const { return next_ == results_.size(); }

    bool Any(fetch::Outcome outcome) const {
        return std::ranges::any_of(results_, [outcome](const std::optional<fetch::FileResult>& result) {
            return result && result->Result == outcome;
        });
    }

    bool AllInPlace() const {
        return std::ranges::all_of(results_, [](const std::optional<fetch::FileResult>& result) {
            return result && (result->Result == fetch::Outcome::Fetched || result->Result == fetch::Outcome::Present);
        });
    }

private:
    const WantedFiles& wanted_;
    OutputFormat format_;
    BufferedOutput& out_;
    const ByteSink& err_;
    bool showProgress_;
    std::vector<std::optional<fetch::FileResult>> results_;
    std::size_t next_ = 0;
    std::size_t drawn_ = 0;  // columns of the progress line on the terminal
};

void Say(const Environment& environment, std::string_view message) {
    environment.Err(std::string(MessagePrefix) + std::string(message) + '\n');
}

Refusable<FetchFunction> FindFetch(const Environment& environment) {
    if (environment.Fetch) {
        return environment.Fetch;
    }
    return LoadFetchModule(environment.FetchModule);
}

}  // namespace

int RunFetch(const Request& request, const Environment& environment, const WantedFiles& wanted, BufferedOutput& out,
             std::int64_t present) {
    if (request.Format == OutputFormat::Csv) {
        FetchKeyedRecords().AppendCsvHeader(out.Text());
    }
    if (wanted.Files().empty()) {
        return out.Flush() ? ExitSuccess : ExitFailure;
    }
    const Refusable<FetchFunction> fetch = FindFetch(environment);
    if (!fetch) {
        Say(environment, fetch.Why().Message);
        return ExitFailure;
    }
    const bool earthdataLogin = !environment.NetrcPath.empty() &&
                                fetch::NetrcFileNamesMachine(environment.NetrcPath, fetch::EarthdataLoginHost);
    fetch::FetchSettings settings;
    settings.Directory = *request.FetchDirectory;
    settings.Archives = request.Archives.empty() ? DefaultArchives(earthdataLogin) : request.Archives;
    settings.Jobs = request.Jobs;
    settings.Uncompress = request.Uncompress;
    settings.NetrcPath = environment.NetrcPath;
    settings.Present = present;

    RecordWriter writer(wanted, request.Format, out, environment.Err, environment.ErrorIsTerminal && !request.Quiet);
    const std::vector<fetch::WantedFile> files = wanted.Requests();
    const std::optional<std::string> fault = (*fetch)(files, settings, writer);
    writer.ClearProgress();
    if (!out.Flush()) {
        Say(environment, std::string("não foi possível escrever na saída padrão: ") + SystemErrorText(out.Error()));
        return ExitFailure;
    }
    if (fault) {
        Say(environment, *fault);
        return ExitFailure;
    }
    if (!writer.AllSettled()) {
        Say(environment, UnsettledFiles);
        return ExitFailure;
    }
    const bool loginArchive =
        std::ranges::find(settings.Archives, LoginArchive, &fetch::Archive::Name) != settings.Archives.end();
    if (loginArchive && !earthdataLogin && !writer.AllInPlace()) {
        Say(environment, LoginHint);
    }
    if (writer.Any(fetch::Outcome::Failed)) {
        return ExitFailure;
    }
    return writer.AllInPlace() ? ExitSuccess : ExitPartial;
}

}  // namespace orbivane::cli
