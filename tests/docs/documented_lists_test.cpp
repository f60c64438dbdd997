#include "cli/BestListing.h"
#include "cli/FetchRecords.h"
#include "cli/FileTemplate.h"
#include "cli/GnsstkLetters.h"
#include "cli/HelpText.h"
#include "cli/ProductListing.h"
#include "cli/ReportColumns.h"
#include "cli/SpanRecords.h"
#include "gnss/IgsArchives.h"
#include "gnss/IgsProducts.h"
#include "gnss/TimeScales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace orbivane;

// The lists that the program holds in tables, against the manual page and
// the README: each passage that gives a list must name every entry and no
// other, so that a key, keyword, scale or data centre added, renamed or
// dropped in a table fails here until both documents follow.

using Entries = std::vector<std::string>;

Entries RecordKeys() {
    Entries keys;
    for (const cli::ReportColumn& column : cli::ReportColumns()) {
        keys.emplace_back(column.Key);
    }
    return keys;
}

Entries ProductKeys() {
    Entries keys;
    for (const igs::ProductDescription& product : igs::Products()) {
        keys.emplace_back(product.Key);
    }
    return keys;
}

Entries KeysOf(const cli::KeyedRecords& records) {
    Entries keys;
    for (const std::string_view key : records.Keys()) {
        keys.emplace_back(key);
    }
    return keys;
}

Entries ProductRecordKeys() {
    return KeysOf(cli::ProductKeyedRecords());
}

Entries BestRecordKeys() {
    return KeysOf(cli::BestKeyedRecords());
}

Entries FetchRecordKeys() {
    return KeysOf(cli::FetchKeyedRecords());
}

Entries SpanRecordKeys() {
    return KeysOf(cli::SpanKeyedRecords());
}

Entries SpellingsOf(std::span<const cli::TemplateKeyword> keywords) {
    Entries spellings;
    for (const cli::TemplateKeyword& keyword : keywords) {
        spellings.emplace_back(keyword.Spelling);
    }
    return spellings;
}

Entries DownloadKeywords() {
    return SpellingsOf(cli::DownloadKeywords());
}

Entries ValueKeywords() {
    return SpellingsOf(cli::ValueKeywords());
}

// GNSSTk's letters that are keywords here with another meaning, and those
// that are no keyword here.
Entries GnsstkLettersWhere(bool keywordHere) {
    Entries letters;
    for (const cli::GnsstkLetter& letter : cli::GnsstkLetters()) {
        if (cli::IsKeyword(letter.Spelling) == keywordHere) {
            letters.emplace_back(letter.Spelling);
        }
    }
    return letters;
}

Entries GnsstkOtherLetters() {
    return GnsstkLettersWhere(true);
}

Entries GnsstkMissingLetters() {
    return GnsstkLettersWhere(false);
}

Entries ScaleNames() {
    Entries names;
    for (const scales::ScaleName& scale : scales::ScaleNames()) {
        names.emplace_back(scale.Key);
    }
    return names;
}

// Each data centre as its name and its root, so that a root changed in
// the table and not in a document fails too.
Entries ArchivesWithRoots() {
    Entries archives;
    for (const igs::ArchiveRoot& archive : igs::ArchiveRoots()) {
        archives.push_back(std::string(archive.Name) + " " + std::string(archive.Root));
    }
    return archives;
}

enum class Document { ManualPage, Readme };

// A passage that gives a list: it begins at the first Start in the
// document (after it), ends at the first End after that, and each match
// of Entry in it is an entry, made of the pattern's groups joined by a
// space; an entry named again later in the passage, to explain another,
// counts once. Ordered when the document says the order is the program's.
struct ListPassage {
    const char* Name;
    Document In;
    std::string_view Start;
    std::string_view End;
    const char* Entry;
    Entries (*Expected)();
    bool Ordered;
};

constexpr const char* Keyword = R"((%[A-Za-z]+|%%))";
// A GNSSTk letter, followed by its meaning between parentheses.
constexpr const char* ManualLetter = R"((%[A-Za-z]+)(?= \())";
constexpr const char* ReadmeLetter = R"(`(%[A-Za-z]+)`(?= \())";
// A key of the manual page's record lists, set in bold by .B or .BR.
constexpr const char* ManualKey = R"(\n\.BR? ([a-z_]+)(?= [,;)]|\n))";

// clang-format off
const ListPassage Passages[] = {
    {"record keys", Document::ManualPage, ".SS Values\n", ".SS \"Product records\"", R"(\.TP\n\.B ([a-z_]+)\n)", RecordKeys, true},
    {"product keys", Document::ManualPage, ".B product\n", ";", R"(\\fB([a-z0-9_]+)\\fR)", ProductKeys, false},
    {"--template keywords", Document::ManualPage, "The keywords are those of other GNSS download tools:", ".RE", Keyword, DownloadKeywords, false},
    {"--print keywords", Document::ManualPage, "their letters are GNSSTk's", ".RE", Keyword, ValueKeywords, false},
    {"GNSSTk letters that mean another thing", Document::ManualPage, "that write something else here", "GNSSTk's letters that are no keyword", ManualLetter, GnsstkOtherLetters, true},
    {"GNSSTk letters that are no keyword", Document::ManualPage, "GNSSTk's letters that are no keyword", ".IP", ManualLetter, GnsstkMissingLetters, false},
    {"time scales", Document::ManualPage, ".SH \"TIME SCALES\"\n", ".PP", R"(\.TP(?: 9)?\n\.B ([a-z]+)\n)", ScaleNames, true},
    {"scales of %P", Document::ManualPage, "the name of the scale: ", "\n", R"(([a-z]+)(?=,| or|$))", ScaleNames, true},
    {"--archive data centres", Document::ManualPage, "The roots, checked on", ".RE", R"(\.B ([a-z]+)\n(\S+)\n)", ArchivesWithRoots, true},
    {"product record keys", Document::ManualPage, "one record for each product, issue and name, with these keys:", ".SS", ManualKey, ProductRecordKeys, true},
    {"best-file record keys", Document::ManualPage, "the orbit's and the clock's, with these\nkeys:", ".SS \"Fetch records\"", ManualKey, BestRecordKeys, true},
    {"fetch record keys", Document::ManualPage, "one record for each file fetched, with these keys:", ".SS \"Span records\"", ManualKey, FetchRecordKeys, true},
    {"span record keys", Document::ManualPage, "one record for each file read, with these keys:", ".SH", ManualKey, SpanRecordKeys, true},
    {"record keys", Document::Readme, "keys, in this order:", ". A value that", "`([a-z_]+)`", RecordKeys, true},
    {"product keys", Document::Readme, "`product` (", ")", "`([a-z0-9_]+)`", ProductKeys, false},
    {"product record keys", Document::Readme, "give a record a product\nand name, with the keys", "; `product` (", "`([a-z_]+)`", ProductRecordKeys, true},
    {"--template keywords", Document::Readme, "download tools use (", "; `--help`", Keyword, DownloadKeywords, false},
    {"--print keywords", Document::Readme, "and more for every value of the record,", "The letters are those", Keyword, ValueKeywords, false},
    {"GNSSTk letters that mean another thing", Document::Readme, "that write\nsomething else here", "GNSSTk's\nletters that are no keyword", ReadmeLetter, GnsstkOtherLetters, true},
    {"GNSSTk letters that are no keyword", Document::Readme, "GNSSTk's\nletters that are no keyword", "A keyword between", ReadmeLetter, GnsstkMissingLetters, false},
    {"time scales", Document::Readme, "decimal year: ", "; the weeks", "`([a-z]+)`", ScaleNames, false},
    {"--archive data centres", Document::Readme, "| NAME", "\n\n", "\\| `([a-z]+)` +\\| `([^`]+)`", ArchivesWithRoots, true},
    {"fetch record keys", Document::Readme, "JSON and CSV give the\nkeys", "; `outcome` is", "`([a-z_]+)`", FetchRecordKeys, true},
    {"span record keys", Document::Readme, "give a record a file, with the keys", ". A file that", "`([a-z_]+)`", SpanRecordKeys, true},
};
// clang-format on

std::string FileText(const char* path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

const std::string& DocumentText(Document document) {
    static const std::string manualPage = FileText(ORBIVANE_MANUAL_PAGE);
    static const std::string readme = FileText(ORBIVANE_README);
    return document == Document::ManualPage ? manualPage : readme;
}

const char* DocumentName(Document document) {
    return document == Document::ManualPage ? "the manual page" : "the README";
}

// Takes a passage. Returns its entries as the document gives them, or
// fails when the passage is not found.
Entries EntriesOf(const ListPassage& passage) {
    const std::string& text = DocumentText(passage.In);
    const std::size_t start = text.find(passage.Start);
    if (start == std::string::npos) {
        ADD_FAILURE() << DocumentName(passage.In) << " has no \"" << passage.Start << "\" before its " << passage.Name;
        return {};
    }
    const std::size_t from = start + passage.Start.size();
    const std::size_t end = text.find(passage.End, from);
    const std::string region = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    Entries entries;
    const std::regex entry(passage.Entry);
    for (auto match = std::sregex_iterator(region.begin(), region.end(), entry); match != std::sregex_iterator();
         ++match) {
        std::string joined;
        for (std::size_t group = 1; group < match->size(); ++group) {
            joined += (group > 1 ? " " : "") + (*match)[group].str();
        }
        if (std::ranges::find(entries, joined) == entries.end()) {
            entries.push_back(joined);
        }
    }
    return entries;
}

// The entries of the first list that the second lacks, one each time they
// occur.
Entries Unmatched(Entries first, Entries second) {
    std::ranges::sort(first);
    std::ranges::sort(second);
    Entries rest;
    std::ranges::set_difference(first, second, std::back_inserter(rest));
    return rest;
}

std::string Listed(const Entries& entries) {
    std::string text;
    for (const std::string& entry : entries) {
        text += (text.empty() ? "" : ", ") + entry;
    }
    return text;
}

TEST(DocumentedLists, EachDocumentNamesEveryEntryOfEachTableAndNoOther) {
    for (const ListPassage& passage : Passages) {
        SCOPED_TRACE(std::string(DocumentName(passage.In)) + ", " + passage.Name);
        const Entries expected = passage.Expected();
        const Entries documented = EntriesOf(passage);
        EXPECT_EQ(Listed(Unmatched(expected, documented)), "") << "missing from the document";
        EXPECT_EQ(Listed(Unmatched(documented, expected)), "") << "in the document but not in the program";
        if (passage.Ordered) {
            EXPECT_EQ(documented, expected) << "not in the program's order";
        }
    }
}

// The help's sentences on --products, --best, --fetch and --span name the
// keys of their records among other words: each key must be among them.
TEST(DocumentedLists, TheHelpNamesEveryKeyOfTheProductAndBestFileRecords) {
    std::string help;
    cli::AppendHelp(help);
    for (const Entries& keys : {ProductRecordKeys(), BestRecordKeys(), FetchRecordKeys(), SpanRecordKeys()}) {
        for (const std::string& key : keys) {
            EXPECT_TRUE(std::regex_search(help, std::regex("[^a-z_]" + key + "[^a-z_]"))) << key;
        }
    }
}

}  // namespace
