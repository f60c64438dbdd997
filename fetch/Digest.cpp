/*
 * Computes a digest piece by piece through an OpenSSL context: Start creates it, Add feeds it and
 * FinishHex closes it. The context belongs to one Digest and is freed with it.
 */
#include "fetch/Digest.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <utility>

namespace orbivane::fetch {
namespace {

// The algorithms that the archives' checksum lists use (sha512sum,
// sha256sum, md5sum), by the names OpenSSL knows them by.
constexpr std::array<std::string_view, 3> Algorithms{"sha512", "sha256", "md5"};

constexpr std::string_view HexDigits = "0123456789abcdef";

}  // namespace

void Digest::ContextFree::operator()(evp_md_ctx_st* context) const {
    EVP_MD_CTX_free(context);
}

Digest::Digest(Context context) : State(std::move(context)) {}

std::optional<Digest> Digest::Start(std::string_view algorithm) {
    // OpenSSL may know many more names, so the list, not the lookup below, decides what is
    // accepted.
    if (std::ranges::find(Algorithms, algorithm) == Algorithms.end()) {
        return std::nullopt;
    }
    const EVP_MD* method = EVP_get_digestbyname(std::string(algorithm).c_str());
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (method == nullptr || context == nullptr || EVP_DigestInit_ex(context, method, nullptr) != 1) {
        // No Context owns the pointer yet, so it is freed by hand; OpenSSL takes null here.
        EVP_MD_CTX_free(context);
        return std::nullopt;
    }
    return Digest(Context(context));
}

void Digest::Add(std::span<const std::byte> bytes) {
    EVP_DigestUpdate(State.get(), bytes.data(), bytes.size());
}

std::string Digest::FinishHex() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> value{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(State.get(), value.data(), &length);
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int index = 0; index < length; ++index) {
        // The high half goes first: 0xa7 becomes "a7", and sha256's 32 bytes become 64 digits.
        hex += HexDigits[value[index] >> 4];
        hex += HexDigits[value[index] & 0xf];
    }
    return hex;
}

}  // namespace orbivane::fetch
