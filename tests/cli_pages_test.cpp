#include "cli/Cli.h"
#include "support/CliRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <regex>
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

struct PageSetting {
    bool ToTerminal = false;
    int WriteError = 0;
    std::string LeapSecondsPath = "/nonexistent/leap-seconds.list";
    std::string SourceDateEpoch = {};
    std::string PageProgram = ORBIVANE_PAGE_PROGRAM;
};

// orbivane-cli in-process, standard output a file or a terminal; the
// pages never read the clock, and read the leap-second list when given.
// The program that draws them is the built one unless another is given.
PageRun RunPages(const std::vector<std::string_view>& arguments, const PageSetting& setting = {}) {
    const int writeError = setting.WriteError;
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
        setting.LeapSecondsPath,
        false,
        setting.ToTerminal,
        setting.PageProgram,
        setting.SourceDateEpoch,
    };
    run.ExitCode = cli::RunCli(arguments, environment);
    return run;
}

std::string Malformed(std::string_view message) {
    return "orbivane-cli: " + std::string(message) + "\nUse orbivane-cli --help para ver o uso.\n";
}

const PageSetting WithList{.LeapSecondsPath = testing_support::IersListFile().Path(), .SourceDateEpoch = ""};

// The texts of an SVG page's text layer, in order.
std::vector<std::string> LayerTexts(const std::string& svg) {
    static const std::regex text("<text[^>]*>([^<]*)</text>");
    std::vector<std::string> texts;
    for (auto match = std::sregex_iterator(svg.begin(), svg.end(), text); match != std::sregex_iterator(); ++match) {
        texts.push_back((*match)[1]);
    }
    return texts;
}

bool HasText(const std::string& svg, std::string_view wanted) {
    const std::vector<std::string> texts = LayerTexts(svg);
    return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

TEST(CliPages, DrawsAPdfOrAnSvgOfTheChosenPaper) {
    const PageRun year = RunPages({"--year", "2027", "--format", "pdf"}, WithList);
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

// The same page twice is the same bytes, dated by SOURCE_DATE_EPOCH when
// it is set (cairo 1.16 writes the date without its "D:"), else by the
// start of GPS time; a value that is no such date is refused.
TEST(CliPages, APdfIsReproducibleAndDatedBySourceDateEpoch) {
    const std::vector<std::string_view> arguments{"--month", "2027-03", "--format", "pdf"};
    const PageRun first = RunPages(arguments, WithList);
    EXPECT_EQ(first.Out, RunPages(arguments, WithList).Out);
    EXPECT_NE(first.Out.find("/CreationDate (19800106000000Z)"), std::string::npos);

    PageSetting dated = WithList;
    dated.SourceDateEpoch = "1798761600";
    const PageRun run = RunPages(arguments, dated);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_NE(run.Out.find("/CreationDate (20270101000000Z)"), std::string::npos);

    for (const std::string_view wrong : {"-1", "1798761600.5", " 1798761600", "253402300800", "ontem"}) {
        dated.SourceDateEpoch = wrong;
        const PageRun refused = RunPages(arguments, dated);
        EXPECT_EQ(refused.ExitCode, 2) << wrong;
        EXPECT_EQ(refused.Out, "");
        EXPECT_EQ(refused.Err,
                  "orbivane-cli: SOURCE_DATE_EPOCH não dá os segundos desde 1970-01-01 00:00:00 UTC (0 a "
                  "253402300799): " +
                      std::string(wrong) + "\n")
            << wrong;
    }
}

// The language of the text: the PDF's catalog, appended as an update
// whose trailer points back to cairo's; the SVG's root.
TEST(CliPages, APageSaysItsLanguage) {
    const PageRun pdf = RunPages({"--year", "2027", "--format", "pdf"}, WithList);
    const std::size_t update = pdf.Out.rfind(" 0 obj\n<< /Type /Catalog");
    ASSERT_NE(update, std::string::npos);
    EXPECT_NE(pdf.Out.find("   /Lang (pt-BR)\n>>\nendobj\n", update), std::string::npos);
    const std::size_t previous = pdf.Out.rfind("startxref\n", update);
    ASSERT_NE(previous, std::string::npos);
    const std::string previousOffset = pdf.Out.substr(previous + 10, pdf.Out.find('\n', previous + 10) - previous - 10);
    EXPECT_NE(pdf.Out.find("   /Prev " + previousOffset + "\n", update), std::string::npos);
    EXPECT_EQ(pdf.Out.compare(std::stoul(previousOffset), 4, "xref"), 0);
    const std::size_t last = pdf.Out.rfind("startxref\n");
    EXPECT_EQ(pdf.Out.compare(std::stoul(pdf.Out.substr(last + 10)), 4, "xref"), 0);

    const PageRun svg = RunPages({"--year", "2027", "--format", "svg"}, WithList);
    EXPECT_TRUE(std::regex_search(svg.Out, std::regex("<svg [^>]* xml:lang=\"pt-BR\">\n<title>")));
    EXPECT_NE(svg.Out.find("</title>\n<desc>À esquerda de cada linha, a semana GPS; sob cada dia, o dia do ano; "
                           "sob cada dia da semana, o seu dia GPS. GPS−UTC: 18 s"),
              std::string::npos);
}

// A browser selects by drag only text that it could paint: the layer is
// filled, with no opacity, never with "none".
TEST(CliPages, AnSvgsTextCanBeSelected) {
    const PageRun svg = RunPages({"--month", "2027-03", "--format", "svg"}, WithList);
    const std::size_t layer = svg.Out.find("<g fill=\"#000\" fill-opacity=\"0\" stroke=\"none\"");
    ASSERT_NE(layer, std::string::npos);
    EXPECT_EQ(svg.Out.find("fill=\"none\"", layer), std::string::npos);
    EXPECT_EQ(svg.Out.find("<text", layer - 1), svg.Out.find("<text"));
}

struct NoteCase {
    std::vector<std::string_view> Arguments;
    std::string Note;
};

// The note of GPS time at the foot: GPS−UTC over the page with its
// changes and the list's date, the start of GPS time on the pages of
// 1980, the next rollover of the 10-bit week from the page's first day.
const NoteCase Notes[] = {
    {{"--year", "2027"},
     "GPS−UTC: 18 s (lista de segundos bissextos válida até 2026-06-28). A semana GPS de 10 bits das mensagens "
     "volta a 0 em 2038-11-21."},
    {{"--year", "2015"},
     "GPS−UTC: 16 s; 17 s desde 2015-07-01 (lista de segundos bissextos válida até 2026-06-28). A semana GPS de "
     "10 bits das mensagens volta a 0 em 2019-04-07."},
    {{"--month", "2019-04"},
     "GPS−UTC: 18 s (lista de segundos bissextos válida até 2026-06-28). A semana GPS de 10 bits das mensagens "
     "volta a 0 em 2019-04-07."},
    {{"--month", "2019-05"},
     "GPS−UTC: 18 s (lista de segundos bissextos válida até 2026-06-28). A semana GPS de 10 bits das mensagens "
     "volta a 0 em 2038-11-21."},
    {{"--year", "1980"},
     "O tempo GPS começa em 1980-01-06. GPS−UTC: 0 s (lista de segundos bissextos válida até 2026-06-28). A "
     "semana GPS de 10 bits das mensagens volta a 0 em 1999-08-22."},
    {{"--month", "2016-12"},
     "GPS−UTC: 17 s (lista de segundos bissextos válida até 2026-06-28). A semana GPS de 10 bits das mensagens "
     "volta a 0 em 2019-04-07."},
    {{"--month", "2017-01"},
     "GPS−UTC: 18 s (lista de segundos bissextos válida até 2026-06-28). A semana GPS de 10 bits das mensagens "
     "volta a 0 em 2019-04-07."},
    {{"--month", "1980-01"},
     "O tempo GPS começa em 1980-01-06. GPS−UTC: 0 s (lista de segundos bissextos válida até 2026-06-28). A "
     "semana GPS de 10 bits das mensagens volta a 0 em 1999-08-22."},
    {{"--month", "2147483647-12"}, "GPS−UTC: 18 s (lista de segundos bissextos válida até 2026-06-28)."},
};

TEST(CliPages, TheFootNotesGpsTime) {
    for (const NoteCase& note : Notes) {
        std::vector<std::string_view> arguments = note.Arguments;
        arguments.insert(arguments.end(), {"--format", "svg"});
        const PageRun run = RunPages(arguments, WithList);
        EXPECT_EQ(run.Err, "");
        EXPECT_TRUE(HasText(run.Out, note.Note)) << note.Note;
    }
    // Without the list the page is drawn, says so, and the run warns, as
    // the records do.
    const PageRun run = RunPages({"--year", "2027", "--format", "svg"});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(HasText(run.Out,
                        "GPS−UTC: desconhecido, sem a lista de segundos bissextos. A semana GPS de 10 bits das "
                        "mensagens volta a 0 em 2038-11-21."));
    EXPECT_TRUE(run.Err.starts_with("orbivane-cli: aviso: sem GPS-UTC na página: /nonexistent/leap-seconds.list"))
        << run.Err;
}

// Each row of a month's page is a whole GPS week: the days of the months
// before and after with their numbers, but none of 1979, before GPS time.
TEST(CliPages, AMonthsWeeksAreWhole) {
    const PageRun march = RunPages({"--month", "2027-03", "--format", "svg"}, WithList);
    for (const std::string_view text : {"059", "MJD 61464", "091", "MJD 61496", "093", "MJD 61498"}) {
        EXPECT_TRUE(HasText(march.Out, text)) << text;
    }
    EXPECT_FALSE(HasText(march.Out, "058"));
    EXPECT_FALSE(HasText(march.Out, "094"));
    const PageRun january = RunPages({"--month", "1980-01", "--format", "svg"}, WithList);
    EXPECT_FALSE(HasText(january.Out, "MJD 44238"));
    EXPECT_TRUE(HasText(january.Out, "MJD 44271"));  // Saturday 1980-02-02
    const PageRun last = RunPages({"--month", "2147483647-12", "--format", "svg"}, WithList);
    EXPECT_EQ(last.ExitCode, 0) << last.Err;
}

// A wall's reader is a metre away: the year's days of the year at 8 pt,
// and its Saturdays and Sundays in bold, the other days not.
TEST(CliPages, TheYearsPageReadsFromAfar) {
    const PageRun year = RunPages({"--year", "2027", "--format", "svg"}, WithList);
    static const std::regex dayOfYear(R"re(<text [^>]*font-size="([0-9.]+)"[^>]*>[0-9]{3}</text>)re");
    std::size_t daysOfYear = 0;
    for (auto match = std::sregex_iterator(year.Out.begin(), year.Out.end(), dayOfYear);
         match != std::sregex_iterator(); ++match) {
        ++daysOfYear;
        EXPECT_GE(std::stod((*match)[1]), 8.0);
    }
    EXPECT_EQ(daysOfYear, 365U);
    static const std::regex dayOfMonth(
        R"re(<text [^>]*font-size="9.50"( font-weight="bold")?[^>]*>[0-9]{1,2}</text>)re");
    std::size_t bold = 0;
    std::size_t regular = 0;
    for (auto match = std::sregex_iterator(year.Out.begin(), year.Out.end(), dayOfMonth);
         match != std::sregex_iterator(); ++match) {
        ++((*match)[1].matched ? bold : regular);
    }
    EXPECT_EQ(bold, 104U);  // 2027 begins on a Friday: 52 weeks and a day
    EXPECT_EQ(regular, 261U);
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
     Malformed(
         "--format pdf e svg desenham o calendário: não combinam com --products, --best, --template nem --fetch")},
    {{"--month", "2027-03", "--format", "svg", "--template", "%Y%n"},
     Malformed(
         "--format pdf e svg desenham o calendário: não combinam com --products, --best, --template nem --fetch")},
    {{"--year", "2027", "--format", "pdf", "--best"},
     Malformed(
         "--format pdf e svg desenham o calendário: não combinam com --products, --best, --template nem --fetch")},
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
    const PageRun run = RunPages({"--year", "2027", "--format", "pdf"}, {.ToTerminal = true});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err,
              "orbivane-cli: a página PDF ou SVG não é escrita num terminal: redirecione a saída para um arquivo, "
              "como em > calendario-gps.pdf\n");
    // The terminal sheet is still drawn on one.
    EXPECT_EQ(RunPages({"--month", "2027-03"}, {.ToTerminal = true}).ExitCode, 0);
}

TEST(CliPages, AFailedWriteEndsTheRunWithExitCode1) {
    const PageRun run = RunPages({"--year", "2027", "--format", "svg"},
                                 {.WriteError = ENOSPC, .LeapSecondsPath = testing_support::IersListFile().Path()});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Err.starts_with("orbivane-cli: não foi possível escrever na saída padrão: ")) << run.Err;
}

// A stand-in for the program that draws the pages: a shell script.
std::string StandIn(const std::string& name, const std::string& script) {
    std::string path = ::testing::TempDir() + "orbivane-page-" + name;
    std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
    chmod(path.c_str(), S_IRWXU);
    return path;
}

struct StandInCase {
    std::string Name;
    std::string Script;
    std::string Err;  // after "orbivane-cli: ", the program's path put for @
};

const StandInCase StandIns[] = {
    {"segv", "kill -SEGV $$", "a página não foi desenhada: @ terminou pelo sinal 11 (SIGSEGV)"},
    {"half", "printf '%%PDF-1.5 half a page'; kill -KILL $$",
     "a página não foi desenhada: @ terminou pelo sinal 9 (SIGKILL)"},
    {"half-code", "printf '%%PDF-1.5 half a page'; exit 1", "a página não foi desenhada: @ terminou com o código 1"},
    {"nothing", "exit 0", "a página não foi desenhada: @ não escreveu a página"},
    {"no-face", "exit 3",
     "a fonte Liberation Sans não está instalada (pacote fonts-liberation): a página não foi desenhada"},
    {"no-bold", "exit 4",
     "a fonte Liberation Sans não tem a face negrito instalada (pacote fonts-liberation): a página não foi "
     "desenhada"},
    {"cairo", "printf '%%PDF-1.5 half a page'; exit 5", "o cairo não conseguiu desenhar a página"},
    {"not-executable", "", "a página não foi desenhada: não foi possível executar @: permissão negada (EACCES)"},
};

TEST(CliPages, AProgramThatDrawsNoPageIsOneSentenceAndExitCode1) {
    for (const StandInCase& standIn : StandIns) {
        SCOPED_TRACE(standIn.Name);
        const std::string path = StandIn(standIn.Name, standIn.Script);
        if (standIn.Script.empty()) {
            chmod(path.c_str(), S_IRUSR | S_IWUSR);
        }
        const PageRun run = RunPages({"--year", "2027", "--format", "pdf"},
                                     {.LeapSecondsPath = WithList.LeapSecondsPath, .PageProgram = path});
        std::string err = "orbivane-cli: " + standIn.Err + "\n";
        if (const std::size_t at = err.find('@'); at != std::string::npos) {
            err.replace(at, 1, path);
        }
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Err, err);
        EXPECT_EQ(run.Out, "");
    }
    const PageRun missing =
        RunPages({"--year", "2027", "--format", "pdf"},
                 {.LeapSecondsPath = WithList.LeapSecondsPath, .PageProgram = "/nonexistent/page-program"});
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_EQ(missing.Err,
              "orbivane-cli: a página não foi desenhada: não foi possível executar /nonexistent/page-program: "
              "arquivo inexistente (ENOENT)\n");
    EXPECT_EQ(missing.Out, "");
}

// Ignored by whoever started orbivane-cli, SIGCHLD would leave the
// program's ending unknown: half a page is still not written.
TEST(CliPages, AProgramThatDiesIsSeenWithSigchldIgnored) {
    const std::string path = StandIn("half-ignored", "printf '%%PDF-1.5 half a page'; kill -KILL $$");
    std::signal(SIGCHLD, SIG_IGN);
    const PageRun run = RunPages({"--year", "2027", "--format", "pdf"},
                                 {.LeapSecondsPath = WithList.LeapSecondsPath, .PageProgram = path});
    std::signal(SIGCHLD, SIG_DFL);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, "orbivane-cli: a página não foi desenhada: " + path + " terminou pelo sinal 9 (SIGKILL)\n");
    EXPECT_EQ(run.Out, "");
}

// The request reaches the program as its arguments, with nothing open
// but its standard output and /dev/null (and the folder that ls lists).
TEST(CliPages, TheProgramGetsTheRequestAndNoDescriptorOfTheCli) {
    const std::string path =
        StandIn("echo", R"(printf '%s\n' "$@"; readlink /proc/$$/fd/0 /proc/$$/fd/2; exec ls /proc/self/fd)");
    const PageRun run = RunPages({"--month", "2027-03", "--format", "svg", "--paper", "letter"},
                                 {.LeapSecondsPath = WithList.LeapSecondsPath, .PageProgram = path});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_TRUE(run.Out.starts_with("--year=2027\n--month=3\n--paper=letter\n--format=svg\n--footer=orbivane-cli "))
        << run.Out;
    EXPECT_TRUE(run.Out.ends_with("\n/dev/null\n/dev/null\n0\n1\n2\n3\n")) << run.Out;
}

}  // namespace
}  // namespace orbivane
