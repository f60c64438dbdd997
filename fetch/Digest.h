#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// OpenSSL's EVP_MD_CTX, declared as OpenSSL declares it, so that this
// header does not bring OpenSSL's own.
struct evp_md_ctx_st;

namespace orbivane::fetch {

// A message digest computed as the bytes come, through OpenSSL: the file
// is never held whole.
class Digest {
public:
    // Takes an algorithm's name: "sha512", "sha256" or "md5". Returns its
    // digest, ready for bytes, or nothing for any other name.
    static std::optional<Digest> Start(std::string_view algorithm);

    // Takes the next bytes, any count.
    void Add(std::span<const std::byte> bytes);

    // Returns the digest of every byte added, in lower-case hexadecimal;
    // called once, after the last Add.
    std::string FinishHex();

private:
    struct ContextFree {
        void operator()(evp_md_ctx_st* context) const;
    };
    using Context = std::unique_ptr<evp_md_ctx_st, ContextFree>;
    explicit Digest(Context context);
    Context State;
};

}  // namespace orbivane::fetch
