#include "support/CliRun.h"
#include "support/CliTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbivane {
namespace {

using namespace testing_support;

// ---------------------------------------------------------------------------
// --products: every IGS product of the day.

TEST(CliProducts, TheDaysProductsInTheIgsNamingWithTheLatestIssueMarked) {
    const CliRun run = RunIn({"--products", "2022-11-27", "14:00:00.75"});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out,
              "Produtos IGS de 27/11/2022 14:00:00.75, semana GPS 2238, dia 0, dia do ano 331\n"
              "  Órbita final                        2238/IGS0OPSFIN_20223310000_01D_15M_ORB.SP3.gz\n"
              "  Órbita rápida                       2238/IGS0OPSRAP_20223310000_01D_15M_ORB.SP3.gz\n"
              "  Órbita ultrarrápida 00 h            2238/igu22380_00.sp3.Z\n"
              "* Órbita ultrarrápida 06 h            2238/igu22380_06.sp3.Z\n"
              "  Órbita ultrarrápida 12 h            2238/igu22380_12.sp3.Z\n"
              "  Órbita ultrarrápida 18 h            2238/igu22380_18.sp3.Z\n"
              "  Relógio final (30 s)                2238/IGS0OPSFIN_20223310000_01D_30S_CLK.CLK.gz\n"
              "  Relógio final (5 min)               2238/IGS0OPSFIN_20223310000_01D_05M_CLK.CLK.gz\n"
              "  Relógio rápido (5 min)              2238/IGS0OPSRAP_20223310000_01D_05M_CLK.CLK.gz\n"
              "  Rotação da Terra final (semanal)    2238/IGS0OPSFIN_20223310000_07D_01D_ERP.ERP.gz\n"
              "  Rotação da Terra rápida             2238/IGS0OPSRAP_20223310000_01D_01D_ERP.ERP.gz\n"
              "  Rotação da Terra ultrarrápida 00 h  2238/igu22380_00.erp.Z\n"
              "* Rotação da Terra ultrarrápida 06 h  2238/igu22380_06.erp.Z\n"
              "  Rotação da Terra ultrarrápida 12 h  2238/igu22380_12.erp.Z\n"
              "  Rotação da Terra ultrarrápida 18 h  2238/igu22380_18.erp.Z\n"
              "* a emissão ultrarrápida mais recente que o IGS costuma ter publicado até 14:00:00.75\n");
}

// On a Sunday of the long names the ultra-rapid issues lie in the week
// before, in text as in the records.
TEST(CliProducts, EachFileInTheFolderThatHoldsIt) {
    const CliRun text = RunIn({"--products", "2023-01-01", "08:00:00"});
    ASSERT_EQ(text.ExitCode, 0) << text.Err;
    const std::vector<std::string> lines = Lines(text.Out);
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[1], "  Órbita final                        2243/IGS0OPSFIN_20230010000_01D_15M_ORB.SP3.gz");
    EXPECT_EQ(lines[3], "* Órbita ultrarrápida 00 h            2242/IGS0OPSULT_20223650000_02D_15M_ORB.SP3.gz");
    EXPECT_EQ(lines[4], "  Órbita ultrarrápida 06 h            2242/IGS0OPSULT_20223650600_02D_15M_ORB.SP3.gz");
    EXPECT_EQ(lines[10], "  Rotação da Terra final (semanal)    2243/IGS0OPSFIN_20230010000_07D_01D_ERP.ERP.gz");
    EXPECT_EQ(lines[15], "  Rotação da Terra ultrarrápida 18 h  2242/IGS0OPSULT_20223651800_02D_01D_ERP.ERP.gz");

    const CliRun json = RunIn({"--products", "--format", "json", "2022-12-04"});
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    EXPECT_EQ(Lines(json.Out)[2],
              R"({"date":"2022-12-04","time":"00:00:00","gps_week":2239,"gps_day_of_week":0,"day_of_year":338,)"
              R"("week_folder":"2238/","product":"ultra_rapid_orbit","issue_hour":0,"naming":"long",)"
              R"("file_name":"IGS0OPSULT_20223370000_02D_15M_ORB.SP3.gz","latest_issue":false,"availability":"file",)"
              R"("first_day":"2000-03-05","usually_published":"2022-12-04T03:00:00Z",)"
              R"("url":null})");
}

// With all-names the name in the naming that the IGS did not use that day
// is shown, but never with a folder.
TEST(CliProducts, AllNamesAndRecordsForScripts) {
    const CliRun both = RunIn({"--products", "all-names", "--format", "csv", "2022-11-26", "05:59:59.999999999"});
    ASSERT_EQ(both.ExitCode, 0) << both.Err;
    const std::vector<std::string> lines = Lines(both.Out);
    ASSERT_EQ(lines.size(), 1u + 2 * 15);
    EXPECT_EQ(lines[0],
              "date,time,gps_week,gps_day_of_week,day_of_year,week_folder,product,issue_hour,naming,"
              "file_name,latest_issue,availability,first_day,usually_published,url");
    EXPECT_EQ(lines[5],
              "2022-11-26,05:59:59.999999999,2237,6,330,2237/"
              ",ultra_rapid_orbit,0,short,igu22376_00.sp3.Z,true,file,2000-03-05,"
              "2022-11-26T03:00:00Z,");
    EXPECT_EQ(lines[6],
              "2022-11-26,05:59:59.999999999,2237,6,330,,ultra_rapid_orbit,0,long,"
              "IGS0OPSULT_20223290000_02D_15M_ORB.SP3.gz,true,naming_not_used,2000-03-05,2022-11-26T03:00:00Z,");
    EXPECT_EQ(lines[7],
              "2022-11-26,05:59:59.999999999,2237,6,330,2237/"
              ",ultra_rapid_orbit,6,short,igu22376_06.sp3.Z,false,file,2008-03-18,"
              "2022-11-26T09:00:00Z,");
    EXPECT_EQ(lines[20],
              "2022-11-26,05:59:59.999999999,2237,6,330,,final_erp,,long,"
              "IGS0OPSFIN_20223240000_07D_01D_ERP.ERP.gz,false,naming_not_used,1992-06-14,2022-12-10T00:00:00Z,");

    const CliRun json = RunIn({"--products=all-names", "--format=json", "--from", "2022-11-26", "--to", "2022-11-27"});
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    EXPECT_EQ(Lines(json.Out).size(), 2u * 2 * 15);
    EXPECT_EQ(Lines(json.Out).front(),
              R"({"date":"2022-11-26","time":"00:00:00","gps_week":2237,"gps_day_of_week":6,"day_of_year":330,)"
              R"("week_folder":"2237/","product":"final_orbit","issue_hour":null,"naming":"short",)"
              R"("file_name":"igs22376.sp3.Z","latest_issue":false,"availability":"file","first_day":"1992-06-14",)"
              R"("usually_published":"2022-12-10T00:00:00Z","url":null})");

    const CliRun text = RunIn({"--products", "all-names", "2022-11-27", "05:00:00"});
    ASSERT_EQ(text.ExitCode, 0) << text.Err;
    const std::vector<std::string> rows = Lines(text.Out);
    ASSERT_EQ(rows.size(), 18u);
    EXPECT_EQ(rows[1],
              "  Órbita final                        (igs22380.sp3.Z)        "
              "2238/IGS0OPSFIN_20223310000_01D_15M_ORB.SP3.gz");
    EXPECT_EQ(rows[3],
              "* Órbita ultrarrápida 00 h            2238/igu22380_00.sp3.Z  "
              "(IGS0OPSULT_20223300000_02D_15M_ORB.SP3.gz)");
    EXPECT_EQ(rows[17], "(...) um nome na forma que o IGS não usou nesse dia: nenhuma pasta o contém");
}

// A product is listed as a file from its first day on; before it, the
// text says from when, and the records mark it.
TEST(CliProducts, OnlyProductsThatExist) {
    const std::pair<std::vector<std::string>, std::string> oneLine[] = {
        {{"--products", "1980-01-06"}, "Nenhum produto IGS publicado para 06/01/1980; o primeiro é de 14/06/1992\n"},
        {{"--products", "all-names", "1992-06-13", "23:59:59"},
         "Nenhum produto IGS publicado para 13/06/1992; o primeiro é de 14/06/1992\n"},
    };
    for (const auto& [arguments, expected] : oneLine) {
        const CliRun run = RunIn(arguments);
        EXPECT_EQ(run.ExitCode, 0) << arguments.back();
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(run.Out, expected);
    }

    const CliRun first = RunIn({"--products", "1992-06-14", "14:00:00"});
    ASSERT_EQ(first.ExitCode, 0) << first.Err;
    EXPECT_EQ(first.Out,
              "Produtos IGS de 14/06/1992 14:00:00, semana GPS 649, dia 0, dia do ano 166\n"
              "  Órbita final                        0649/igs06490.sp3.Z\n"
              "  Órbita rápida                       publicado a partir de 30/06/1996\n"
              "  Órbita ultrarrápida 00 h            publicado a partir de 05/03/2000\n"
              "  Órbita ultrarrápida 06 h            publicado a partir de 18/03/2008\n"
              "  Órbita ultrarrápida 12 h            publicado a partir de 05/03/2000\n"
              "  Órbita ultrarrápida 18 h            publicado a partir de 18/03/2008\n"
              "  Relógio final (30 s)                publicado a partir de 14/12/2008\n"
              "  Relógio final (5 min)               publicado a partir de 05/11/2000\n"
              "  Relógio rápido (5 min)              publicado a partir de 05/11/2000\n"
              "  Rotação da Terra final (semanal)    0649/igs06497.erp.Z\n"
              "  Rotação da Terra rápida             publicado a partir de 30/06/1996\n"
              "  Rotação da Terra ultrarrápida 00 h  publicado a partir de 05/03/2000\n"
              "  Rotação da Terra ultrarrápida 06 h  publicado a partir de 18/03/2008\n"
              "  Rotação da Terra ultrarrápida 12 h  publicado a partir de 05/03/2000\n"
              "  Rotação da Terra ultrarrápida 18 h  publicado a partir de 18/03/2008\n");

    // Each product on the day before its first and on its first, as the
    // records give it: product, day, availability, file name.
    struct Edge {
        const char* Date;
        std::size_t Line;  // in the CSV output, the header being 0
        const char* Expected;
    };
    const Edge edges[] = {
        {"1996-06-29", 2, "1996-06-29,00:00:00,859,6,181,,rapid_orbit,,short,,false,not_yet_published,1996-06-30,,"},
        {"1996-06-30", 2,
         "1996-06-30,00:00:00,860,0,182,0860/,rapid_orbit,,short,igr08600.sp3.Z,false,file,1996-06-30,"
         "1996-07-01T17:00:00Z,"},
        {"1996-06-29", 11, "1996-06-29,00:00:00,859,6,181,,rapid_erp,,short,,false,not_yet_published,1996-06-30,,"},
        {"2000-03-04", 3,
         "2000-03-04,00:00:00,1051,6,64,,ultra_rapid_orbit,0,short,,false,not_yet_published,2000-03-05,,"},
        {"2000-03-05", 3,
         "2000-03-05,00:00:00,1052,0,65,1052/,ultra_rapid_orbit,0,short,igu10520_00.sp3.Z,false,file,2000-03-05,"
         "2000-03-05T03:00:00Z,"},
        {"2000-03-04", 15,
         "2000-03-04,00:00:00,1051,6,64,,ultra_rapid_erp,18,short,,false,not_yet_published,2008-03-18,,"},
        {"2008-03-17", 4,
         "2008-03-17,00:00:00,1471,1,77,,ultra_rapid_orbit,6,short,,false,not_yet_published,2008-03-18,,"},
        {"2008-03-18", 4,
         "2008-03-18,00:00:00,1471,2,78,1471/,ultra_rapid_orbit,6,short,igu14712_06.sp3.Z,false,file,2008-03-18,"
         "2008-03-18T09:00:00Z,"},
        {"2008-12-13", 7, "2008-12-13,00:00:00,1509,6,348,,final_clock,,short,,false,not_yet_published,2008-12-14,,"},
        {"2008-12-14", 7,
         "2008-12-14,00:00:00,1510,0,349,1510/,final_clock,,short,igs15100.clk_30s.Z,false,file,2008-12-14,"
         "2009-01-03T00:00:00Z,"},
        {"2000-11-04", 8,
         "2000-11-04,00:00:00,1086,6,309,,final_clock_5min,,short,,false,not_yet_published,2000-11-05,,"},
        {"2000-11-05", 8,
         "2000-11-05,00:00:00,1087,0,310,1087/,final_clock_5min,,short,igs10870.clk.Z,false,file,2000-11-05,"
         "2000-11-25T00:00:00Z,"},
        {"2000-11-04", 9, "2000-11-04,00:00:00,1086,6,309,,rapid_clock,,short,,false,not_yet_published,2000-11-05,,"},
        {"2000-11-05", 9,
         "2000-11-05,00:00:00,1087,0,310,1087/,rapid_clock,,short,igr10870.clk.Z,false,file,2000-11-05,"
         "2000-11-06T17:00:00Z,"},
        {"1992-06-14", 10,
         "1992-06-14,00:00:00,649,0,166,0649/,final_erp,,short,igs06497.erp.Z,false,file,1992-06-14,"
         "1992-07-04T00:00:00Z,"},
        {"1992-06-13", 1, "1992-06-13,00:00:00,648,6,165,,final_orbit,,short,,false,not_yet_published,1992-06-14,,"},
    };
    for (const Edge& edge : edges) {
        const CliRun run = RunIn({"--products", "--format", "csv", edge.Date});
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        const std::vector<std::string> lines = Lines(run.Out);
        ASSERT_EQ(lines.size(), 16u) << edge.Date;
        EXPECT_EQ(lines[edge.Line], edge.Expected);
    }

    // all-names before a product's first day: neither name is a file.
    const CliRun json = RunIn({"--products", "all-names", "--format", "json", "1999-12-31"});
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    EXPECT_EQ(
        Lines(json.Out)[5],
        R"({"date":"1999-12-31","time":"00:00:00","gps_week":1042,"gps_day_of_week":5,"day_of_year":365,)"
        R"("week_folder":null,"product":"ultra_rapid_orbit","issue_hour":0,"naming":"long","file_name":null,)"
        R"("latest_issue":false,"availability":"not_yet_published","first_day":"2000-03-05","usually_published":null,)"
        R"("url":null})");
}

// The latest ultra-rapid issue marked is the one usually published (three
// hours after its time) by the instant's time of day.
TEST(CliProducts, TheIssueMarkedIsTheLatestUsuallyPublished) {
    const std::pair<const char*, const char*> marks[] = {
        {"02:59:59", nullptr},
        {"03:00:00", "* Órbita ultrarrápida 00 h            2239/IGS0OPSULT_20223380000_02D_15M_ORB.SP3.gz"},
        {"14:00:00", "* Órbita ultrarrápida 06 h            2239/IGS0OPSULT_20223380600_02D_15M_ORB.SP3.gz"},
        {"15:30:00", "* Órbita ultrarrápida 12 h            2239/IGS0OPSULT_20223381200_02D_15M_ORB.SP3.gz"},
        {"23:59:59", "* Órbita ultrarrápida 18 h            2239/IGS0OPSULT_20223381800_02D_15M_ORB.SP3.gz"},
    };
    for (const auto& [time, marked] : marks) {
        const CliRun run = RunIn({"--products", "2022-12-05", time});
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        std::vector<std::string> markedLines;
        for (const std::string& line : Lines(run.Out)) {
            if (line.starts_with("* Órbita")) {
                markedLines.push_back(line);
            }
        }
        if (marked == nullptr) {
            EXPECT_TRUE(markedLines.empty()) << time;
            EXPECT_EQ(run.Out.find("* a emissão"), std::string::npos) << time;
        } else {
            EXPECT_EQ(markedLines, std::vector<std::string>{marked}) << time;
            EXPECT_NE(run.Out.find(std::string("* a emissão ultrarrápida mais recente que o IGS costuma ter publicado "
                                               "até ") +
                                   time + "\n"),
                      std::string::npos)
                << time;
        }
    }
}

// ---------------------------------------------------------------------------
// --best: the best orbit and clock published by the present, which the
// test gives: 2026-12-16 14:30:00 UTC.

TEST(CliBest, TheBestOrbitAndClockPublishedByThePresent) {
    Setting present;
    present.UnixTime = UnixTimeOf({2026, 12, 16}, {14, 30, 0});
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        // A few hours before: the ultra-rapid issue of 06 h, published at
        // 09:00; the one of 12 h comes out at 15:00.
        {{"--best", "2026-12-16", "10:00:00.5"},
         "Melhores arquivos IGS para 16/12/2026 10:00:00.5, agora 16/12/2026 14:30:00 UTC\n"
         "  órbita   2449/IGS0OPSULT_20263490600_02D_15M_ORB.SP3.gz  (Órbita ultrarrápida 06 h)\n"
         "  relógio  2449/IGS0OPSULT_20263490600_02D_15M_ORB.SP3.gz  (Órbita ultrarrápida 06 h: os relógios vêm "
         "no SP3)\n"},
        // Two days before: the rapid files, out at 17:00 the day after.
        {{"--best", "2026-12-14", "14:30:00"},
         "Melhores arquivos IGS para 14/12/2026 14:30:00, agora 16/12/2026 14:30:00 UTC\n"
         "  órbita   2449/IGS0OPSRAP_20263480000_01D_15M_ORB.SP3.gz  (Órbita rápida)\n"
         "  relógio  2449/IGS0OPSRAP_20263480000_01D_05M_CLK.CLK.gz  (Relógio rápido (5 min))\n"},
        // Three weeks before: the final files, out 13 days after the end
        // of week 2446 (2026-12-12).
        {{"--best", "2026-11-25", "14:30:00"},
         "Melhores arquivos IGS para 25/11/2026 14:30:00, agora 16/12/2026 14:30:00 UTC\n"
         "  órbita   2446/IGS0OPSFIN_20263290000_01D_15M_ORB.SP3.gz  (Órbita final)\n"
         "  relógio  2446/IGS0OPSFIN_20263290000_01D_30S_CLK.CLK.gz  (Relógio final (30 s))\n"},
        // Before the first IGS product nothing ever covers the instant.
        {{"--best", "1992-06-13", "23:00:00"},
         "Melhores arquivos IGS para 13/06/1992 23:00:00, agora 16/12/2026 14:30:00 UTC\n"
         "  órbita   nenhum produto do IGS cobre dias antes de 14/06/1992\n"
         "  relógio  nenhum produto do IGS cobre dias antes de 14/06/1992\n"},
        // Past the prediction of the latest issue published.
        {{"--best", "2026-12-17", "06:00:00"},
         "Melhores arquivos IGS para 17/12/2026 06:00:00, agora 16/12/2026 14:30:00 UTC\n"
         "  órbita   nenhuma órbita publicada cobre o instante ainda\n"
         "  relógio  nenhum relógio publicado cobre o instante ainda\n"},
    };
    for (const auto& [arguments, expected] : cases) {
        const CliRun run = RunIn(arguments, present);
        EXPECT_EQ(run.ExitCode, 0) << arguments[1];
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(run.Out, expected);
    }

    // The rapid files of the 15th come out at 17:00 on the 16th: until
    // then its midnight lies in the issue of 00 h on the 16th, the latest
    // published that holds it.
    const CliRun csv = RunIn({"--best", "--format", "csv", "--from", "2026-12-14", "--to", "2026-12-16"}, present);
    ASSERT_EQ(csv.ExitCode, 0) << csv.Err;
    EXPECT_EQ(csv.Out,
              "date,time,role,product,issue_hour,naming,week_folder,file_name,usually_published,url\n"
              "2026-12-14,00:00:00,orbit,rapid_orbit,,long,2449/,IGS0OPSRAP_20263480000_01D_15M_ORB.SP3.gz,"
              "2026-12-15T17:00:00Z,\n"
              "2026-12-14,00:00:00,clock,rapid_clock,,long,2449/,IGS0OPSRAP_20263480000_01D_05M_CLK.CLK.gz,"
              "2026-12-15T17:00:00Z,\n"
              "2026-12-15,00:00:00,orbit,ultra_rapid_orbit,0,long,2449/,IGS0OPSULT_20263490000_02D_15M_ORB.SP3.gz,"
              "2026-12-16T03:00:00Z,\n"
              "2026-12-15,00:00:00,clock,ultra_rapid_orbit,0,long,2449/,IGS0OPSULT_20263490000_02D_15M_ORB.SP3.gz,"
              "2026-12-16T03:00:00Z,\n"
              "2026-12-16,00:00:00,orbit,ultra_rapid_orbit,6,long,2449/,IGS0OPSULT_20263490600_02D_15M_ORB.SP3.gz,"
              "2026-12-16T09:00:00Z,\n"
              "2026-12-16,00:00:00,clock,ultra_rapid_orbit,6,long,2449/,IGS0OPSULT_20263490600_02D_15M_ORB.SP3.gz,"
              "2026-12-16T09:00:00Z,\n");

    const CliRun json = RunIn({"--best", "--format", "json", "2026-12-18", "00:00:00.000000001"}, present);
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    EXPECT_EQ(json.Out,
              R"({"date":"2026-12-18","time":"00:00:00.000000001","role":"orbit","product":null,"issue_hour":null,)"
              R"("naming":null,"week_folder":null,"file_name":null,"usually_published":null,"url":null})"
              "\n"
              R"({"date":"2026-12-18","time":"00:00:00.000000001","role":"clock","product":null,"issue_hour":null,)"
              R"("naming":null,"week_folder":null,"file_name":null,"usually_published":null,"url":null})"
              "\n");

    for (const std::vector<std::string>& refused :
         {std::vector<std::string>{"--best", "--products", "2026-12-16"},
          std::vector<std::string>{"--template", "%Y", "--best", "2026-12-16"}}) {
        const CliRun run = RunIn(refused, present);
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, Malformed("--best não vai com --products nem com --template"));
    }
}

// --archive: each file as its address in a data centre, exactly; a
// name that is no file has none.
TEST(CliArchive, EachFileAsItsAddressInADataCentre) {
    const std::pair<const char*, const char*> addresses[] = {
        {"bkg", "https://igs.bkg.bund.de/root_ftp/IGS/products/2238/IGS0OPSULT_20223371800_02D_15M_ORB.SP3.gz"},
        {"cddis", "https://cddis.nasa.gov/archive/gnss/products/2238/IGS0OPSULT_20223371800_02D_15M_ORB.SP3.gz"},
        {"esa", "ftp://gssc.esa.int/gnss/products/2238/IGS0OPSULT_20223371800_02D_15M_ORB.SP3.gz"},
        {"ign", "ftp://igs.ign.fr/pub/igs/products/2238/IGS0OPSULT_20223371800_02D_15M_ORB.SP3.gz"},
    };
    for (const auto& [archive, address] : addresses) {
        const CliRun text = RunIn({"--products", "--archive", archive, "2022-12-04", "23:00:00"});
        ASSERT_EQ(text.ExitCode, 0) << text.Err;
        EXPECT_EQ(Lines(text.Out)[6], std::string("* Órbita ultrarrápida 18 h            ") + address) << archive;
    }

    const CliRun csv = RunIn({"--products", "all-names", "--archive=esa", "--format", "csv", "2010-01-03"});
    ASSERT_EQ(csv.ExitCode, 0) << csv.Err;
    EXPECT_EQ(Lines(csv.Out)[1],
              "2010-01-03,00:00:00,1565,0,3,1565/,final_orbit,,short,igs15650.sp3.Z,false,file,"
              "1992-06-14,2010-01-23T00:00:00Z,ftp://gssc.esa.int/gnss/products/1565/igs15650.sp3.Z");
    EXPECT_EQ(Lines(csv.Out)[2],
              "2010-01-03,00:00:00,1565,0,3,,final_orbit,,long,"
              "IGS0OPSFIN_20100030000_01D_15M_ORB.SP3.gz,false,naming_not_used,1992-06-14,"
              "2010-01-23T00:00:00Z,");

    Setting present;
    present.UnixTime = UnixTimeOf({2026, 12, 16}, {14, 30, 0});
    const CliRun best = RunIn({"--best", "--archive", "ign", "2026-11-25", "14:30:00"}, present);
    ASSERT_EQ(best.ExitCode, 0) << best.Err;
    EXPECT_EQ(best.Out,
              "Melhores arquivos IGS para 25/11/2026 14:30:00, agora 16/12/2026 14:30:00 UTC\n"
              "  órbita   ftp://igs.ign.fr/pub/igs/products/2446/IGS0OPSFIN_20263290000_01D_15M_ORB.SP3.gz  (Órbita "
              "final)\n"
              "  relógio  ftp://igs.ign.fr/pub/igs/products/2446/IGS0OPSFIN_20263290000_01D_30S_CLK.CLK.gz  (Relógio "
              "final (30 s))\n");
    const CliRun bestJson =
        RunIn({"--best", "--archive", "cddis", "--format", "json", "2026-12-16", "10:00:00"}, present);
    ASSERT_EQ(bestJson.ExitCode, 0) << bestJson.Err;
    EXPECT_EQ(
        Lines(bestJson.Out)[0],
        R"({"date":"2026-12-16","time":"10:00:00","role":"orbit","product":"ultra_rapid_orbit","issue_hour":6,)"
        R"("naming":"long","week_folder":"2449/","file_name":"IGS0OPSULT_20263490600_02D_15M_ORB.SP3.gz",)"
        R"("usually_published":"2026-12-16T09:00:00Z",)"
        R"("url":"https://cddis.nasa.gov/archive/gnss/products/2449/IGS0OPSULT_20263490600_02D_15M_ORB.SP3.gz"})");

    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"--archive", "bkg", "2022-12-04"}, "--archive exige --products ou --best"},
        {{"--products", "--archive", "nasa", "2022-12-04"},
         "centro de dados desconhecido em --archive (use bkg, cddis, esa ou ign, ou a raiz de um espelho em "
         "https://, http:// ou ftp://): nasa"},
        {{"--products", "--archive", "bkg", "--archive", "ign", "2022-12-04"}, "opção repetida: --archive"},
    };
    for (const auto& [arguments, message] : refused) {
        const CliRun run = RunIn(arguments);
        EXPECT_EQ(run.ExitCode, 2) << message;
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, Malformed(message));
    }
}

}  // namespace
}  // namespace orbivane
