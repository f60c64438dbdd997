/*
 * Words an errno value as the end of a sentence, from a small Portuguese table first and from the
 * C library for values the table lacks.
 */
#include "fetch/SystemReason.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace orbivane::fetch {
namespace {

// A value left out of this table is worded by strerrordesc_np, which does not translate its text.
constexpr std::array<std::pair<int, std::string_view>, 8> Causes{{
    {ENOENT, "arquivo ou pasta inexistente"},
    {EACCES, "permissão negada"},
    {EPERM, "operação não permitida"},
    {EISDIR, "é uma pasta"},
    {ENOSPC, "não há espaço livre no disco"},
    {EDQUOT, "a cota de disco se esgotou"},
    {EROFS, "o sistema de arquivos é só de leitura"},
    {EIO, "erro de entrada e saída"},
}};

}  // namespace

std::string SystemReason(std::string_view what, int error) {
    const auto* found = std::ranges::find(Causes, error, &std::pair<int, std::string_view>::first);
    // strerrordesc_np, unlike strerror, is safe on any thread.
    const char* other = strerrordesc_np(error);
    // The table wins even where the library has words too: ENOENT gives "arquivo ou pasta
    // inexistente". The last case is for a number that the library does not know, where other is
    // null.
    const std::string_view cause = found != Causes.end() ? found->second
                                   : other != nullptr    ? std::string_view(other)
                                                         : std::string_view("erro desconhecido");
    return std::string(what) + ": " + std::string(cause);
}

}  // namespace orbivane::fetch
