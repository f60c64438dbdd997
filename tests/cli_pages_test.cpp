#include "cli/Cli.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

namespace orbivane {
namespace {

struct PageRun {
    std::string Out;
    std::string Err;
    int ExitCode;
};

// orbivane-cli in-process, standard output a file or a terminal; the
// pages read neither the clock nor the leap-second list.
PageRun RunPages(const std::vector<std::string_view>& arguments, bool toTerminal = false, int writeError = 0) {
    PageRun run{"", "", -1};
    const cli::Environment environment{
        [&run, writeError](std::string_view bytes) {
            if (writeError == 0) {
                run.Out.append(bytes);
            }
            return writeError;
        },
        [&run](std::string_view bytes) {
            run.Err.append(bytes);
            return 0;
        },
        [](char*, std::size_t) -> std::ptrdiff_t { return 0; },
        [] { return std::int64_t{1800000000}; },
        "/nonexistent/leap-seconds.list",
        false,
        toTerminal,
    };
    run.ExitCode = cli::RunCli(arguments, environment);
    return run;
}

std::string Malformed(std::string_view message) {
    return "orbivane-cli: " + std::string(message) + "\nUse orbivane-cli --help para ver o uso.\n";
}

TEST(CliPages, DrawsAPdfOrAnSvgOfTheChosenPaper) {
    const PageRun year = RunPages({"--year", "2027", "--format", "pdf"});
    EXPECT_EQ(year.ExitCode, 0) << year.Err;
    EXPECT_EQ(year.Err, "");
    EXPECT_TRUE(year.Out.starts_with("%PDF-"));
    EXPECT_NE(year.Out.find("/MediaBox [ 0 0 841.889764 595.275591 ]"), std::string::npos);

    const PageRun letter = RunPages({"--month", "2027-03", "--format", "pdf", "--paper", "letter"});
    EXPECT_EQ(letter.ExitCode, 0) << letter.Err;
    EXPECT_NE(letter.Out.find("/MediaBox [ 0 0 792 612 ]"), std::string::npos);

    const PageRun svg = RunPages({"--month=1980-01", "--format=svg", "--paper=a4"});
    EXPECT_EQ(svg.ExitCode, 0) << svg.Err;
    EXPECT_NE(svg.Out.find("<svg"), std::string::npos);
    EXPECT_NE(svg.Out.find("width=\"841.889764pt\" height=\"595.275591pt\""), std::string::npos);
    EXPECT_NE(svg.Out.find("<title>Janeiro de 1980</title>"), std::string::npos);
    EXPECT_TRUE(svg.Out.ends_with("</svg>\n"));
}

struct RefusalCase {
    std::vector<std::string_view> Arguments;
    std::string Err;
};

const RefusalCase Refusals[] = {
    {{"--from", "2027-01-01", "--to", "2027-12-31", "--format", "pdf"},
     Malformed("--format pdf e svg desenham a página de um mês (--month) ou de um ano (--year), não um intervalo "
               "de dias nem um instante")},
    {{"2027-03-01", "--format", "svg"},
     Malformed("--format pdf e svg desenham a página de um mês (--month) ou de um ano (--year), não um intervalo "
               "de dias nem um instante")},
    {{"--year", "2027", "--doy", "60", "--format", "pdf"},
     Malformed("--format pdf e svg desenham a página de um mês (--month) ou de um ano (--year), não um intervalo "
               "de dias nem um instante")},
    {{"--year", "2027", "--format", "pdf", "--products"},
     Malformed("--format pdf e svg desenham o calendário: não combinam com --products, --best nem --template")},
    {{"--month", "2027-03", "--format", "svg", "--template", "%Y%n"},
     Malformed("--format pdf e svg desenham o calendário: não combinam com --products, --best nem --template")},
    {{"--year", "2027", "--format", "pdf", "--best"},
     Malformed("--format pdf e svg desenham o calendário: não combinam com --products, --best nem --template")},
    {{"--year", "2027", "--format", "pdf", "12:00:00"},
     Malformed(
         "as folhas de --month e --year não usam hora, escala nem --add (com --format json ou csv, um registro por "
         "dia): 12:00:00")},
    {{"--utc", "--month", "2027-03", "--format", "svg"},
     Malformed(
         "as folhas de --month e --year não usam hora, escala nem --add (com --format json ou csv, um registro por "
         "dia): --utc")},
    {{"--year", "2027", "--format", "pdf", "--paper", "a3"}, Malformed("papel desconhecido (use a4 ou letter): a3")},
    {{"--year", "2027", "--paper", "letter"}, Malformed("--paper exige --format pdf ou svg")},
    {{"--year", "2027", "--format", "csv", "--paper", "a4"}, Malformed("--paper exige --format pdf ou svg")},
    {{"--year", "2027", "--format", "png"}, Malformed("formato desconhecido (use text, json, csv, pdf ou svg): png")},
    {{"--year", "1979", "--format", "pdf"}, "orbivane-cli: ano fora do calendário (1980 a 2147483647): 1979\n"},
    {{"--month", "2147483648-01", "--format", "svg"},
     "orbivane-cli: mês depois do fim do calendário (2147483647-12): 2147483648-01\n"},
};

TEST(CliPages, RefusesWhatIsNoPageWithExitCode2) {
    for (const RefusalCase& refusal : Refusals) {
        const PageRun run = RunPages(refusal.Arguments);
        SCOPED_TRACE(refusal.Err);
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_EQ(run.Err, refusal.Err);
        EXPECT_EQ(run.Out, "");
    }
}

TEST(CliPages, ATerminalIsRefusedWithAHintToRedirect) {
    const PageRun run = RunPages({"--year", "2027", "--format", "pdf"}, true);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err,
              "orbivane-cli: a página PDF ou SVG não é escrita num terminal: redirecione a saída para um arquivo, "
              "como em > calendario-gps.pdf\n");
    // The terminal sheet is still drawn on one.
    EXPECT_EQ(RunPages({"--month", "2027-03"}, true).ExitCode, 0);
}

TEST(CliPages, AFailedWriteEndsTheRunWithExitCode1) {
    const PageRun run = RunPages({"--year", "2027", "--format", "svg"}, false, ENOSPC);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Err.starts_with("orbivane-cli: não foi possível escrever na saída padrão: ")) << run.Err;
}

}  // namespace
}  // namespace orbivane
