#include "fetch/ProductCheck.h"

#include "fetch/ContentStream.h"
#include "fetch/Digest.h"
#include "fetch/FileSource.h"
#include "fetch/ProductHead.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <utility>

namespace orbivane::fetch {
namespace {

// The endings of the compressed names, and the bytes that every file of
// that compression starts with: gzip (RFC 1952, 2.3.1) and Unix compress
// (the LZW magic of compress(1), 0x1f 0x9d).
struct CompressionForm {
    Compression Kind;
    std::string_view Ending;
    std::array<std::uint8_t, 2> Magic;
    std::string_view Label;  // in a reason
};
constexpr std::array<CompressionForm, 2> CompressionForms{{
    {Compression::Gzip, ".gz", {0x1f, 0x8b}, "gzip"},
    {Compression::UnixCompress, ".Z", {0x1f, 0x9d}, "compress (.Z)"},
}};

// What an archive answers in place of a file it will not give (a login
// page, an error page, often with status 200) starts so, after blanks, in
// any case.
constexpr std::array<std::string_view, 2> HtmlStarts{"<!doctype html", "<html"};
constexpr std::string_view HtmlBlanks = " \t\r\n\f\v";

constexpr std::string_view HtmlReason = "o arquivo é uma página HTML, não o produto";

const CompressionForm* FormOf(Compression compression) {
    const auto* found = std::ranges::find(CompressionForms, compression, &CompressionForm::Kind);
    return found == CompressionForms.end() ? nullptr : found;
}

bool IsHtml(std::string_view start) {
    start.remove_prefix(std::min(start.find_first_not_of(HtmlBlanks), start.size()));
    return std::ranges::any_of(HtmlStarts, [start](std::string_view tag) {
        return start.size() >= tag.size() && std::ranges::equal(start.substr(0, tag.size()), tag, [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    });
}

bool StartsWithMagic(std::span<const std::byte> first, const CompressionForm& form) {
    return first.size() >= form.Magic.size() &&
           std::ranges::equal(first.first(form.Magic.size()), form.Magic, {},
                              [](std::byte byte) { return std::to_integer<std::uint8_t>(byte); });
}

// Returns why the file's first bytes are not the start of a file of that
// compression, or nothing when they are. A file under a compressed name
// that is not compressed at all is what the archive answered in place of
// the product: a page, whatever its text.
std::optional<std::string> StartFault(std::span<const std::byte> first, Compression compression) {
    if (IsHtml({reinterpret_cast<const char*>(first.data()), first.size()})) {
        return std::string(HtmlReason);
    }
    const CompressionForm* form = FormOf(compression);
    if (form == nullptr || StartsWithMagic(first, *form)) {
        return std::nullopt;
    }
    const auto* other = std::ranges::find_if(
        CompressionForms, [first](const CompressionForm& candidate) { return StartsWithMagic(first, candidate); });
    if (other != CompressionForms.end()) {
        return "o arquivo está comprimido em " + std::string(other->Label) + ", não em " + std::string(form->Label) +
               " como diz o nome";
    }
    return std::string(HtmlReason);
}

}  // namespace

Compression CompressionOf(std::string_view name) {
    const auto* found = std::ranges::find_if(
        CompressionForms, [name](const CompressionForm& form) { return name.ends_with(form.Ending); });
    return found == CompressionForms.end() ? Compression::None : found->Kind;
}

std::string UncompressedName(std::string_view name) {
    const CompressionForm* form = FormOf(CompressionOf(name));
    return std::string(form == nullptr ? name : name.substr(0, name.size() - form->Ending.size()));
}

// The file is read once: the digest sees each chunk as it comes from the
// disk, the decompressor the same chunk, and the head keeps only the
// content's first line. A fault of the decompression is told before a
// checksum that differs (it says more about what arrived), and the
// checksum before the head (a list that disagrees is the archive's word).
std::optional<std::string> CheckProductFile(const std::string& path, const WantedFile& wanted,
                                            const std::optional<Checksum>& checksum) {
    std::optional<Digest> digest;
    if (checksum) {
        digest = Digest::Start(checksum->Algorithm);
        if (!digest) {
            return "a lista de somas usa um algoritmo desconhecido (" + checksum->Algorithm + ")";
        }
    }
    FileSource source(path, digest ? &*digest : nullptr);
    const auto first = source.Peek();
    if (source.Failure()) {
        return source.Failure();
    }
    if (first.empty()) {
        return "o arquivo está vazio";
    }
    const Compression compression = CompressionOf(wanted.Name);
    if (auto fault = StartFault(first, compression)) {
        return fault;
    }
    ProductHead head;
    if (auto fault = Decompress(source, compression, [&head](std::span<const std::byte> bytes) {
            head.Add(bytes);
            return std::optional<std::string>();
        })) {
        return fault;
    }
    source.Drain();
    if (source.Failure()) {
        return source.Failure();
    }
    if (digest) {
        std::string expected = checksum->Hex;
        std::ranges::transform(expected, expected.begin(), [](char digit) { return std::tolower(digit); });
        if (digest->FinishHex() != expected) {
            return "a soma " + checksum->Algorithm + " do arquivo não confere com a da lista de somas da pasta";
        }
    }
    return head.Check(wanted);
}

}  // namespace orbivane::fetch
