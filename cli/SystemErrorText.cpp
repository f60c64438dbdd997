#include "cli/SystemErrorText.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

namespace orbivane::cli {
namespace {

struct ErrorText {
    int Number;
    std::string_view Name;
    std::string_view Text;
};

constexpr std::array<ErrorText, 14> ErrorTexts{{
    {ENOSPC, "ENOSPC", "não há espaço no dispositivo"},
    {EPIPE, "EPIPE", "o leitor fechou o pipe"},
    {EBADF, "EBADF", "descritor de arquivo fechado ou inválido"},
    {EIO, "EIO", "erro de entrada/saída"},
    {EDQUOT, "EDQUOT", "cota de disco excedida"},
    {EFBIG, "EFBIG", "arquivo grande demais"},
    {EROFS, "EROFS", "sistema de arquivos somente leitura"},
    {ENOENT, "ENOENT", "arquivo inexistente"},
    {EACCES, "EACCES", "permissão negada"},
    {EISDIR, "EISDIR", "é uma pasta"},
    {ENOTDIR, "ENOTDIR", "parte do caminho não é uma pasta"},
    {ELOOP, "ELOOP", "links simbólicos demais"},
    {ECONNRESET, "ECONNRESET", "conexão encerrada pelo outro lado"},
    {EAGAIN, "EAGAIN", "recurso temporariamente indisponível"},
}};

}  // namespace

std::string SystemErrorText(int errorNumber) {
    const auto known = std::ranges::find(ErrorTexts, errorNumber, &ErrorText::Number);
    if (known == ErrorTexts.end()) {
        return "erro do sistema " + std::to_string(errorNumber);
    }
    return std::string(known->Text) + " (" + std::string(known->Name) + ")";
}

}  // namespace orbivane::cli
