#include "fetch/AttemptVerdict.h"

namespace orbivane::fetch {

namespace {

struct CodeVerdict {
    CURLcode Code;
    Verdict Kind;
    const char* Reason;
};

// libcurl's results that are not a fault of this archive's file: a
// connection refused, reset or stalled is worth another try; an FTP 550
// is "not here". https://curl.se/libcurl/c/libcurl-errors.html
constexpr CodeVerdict CodeVerdicts[] = {
    {CURLE_COULDNT_CONNECT, Verdict::Transient, "conexão recusada"},
    {CURLE_OPERATION_TIMEDOUT, Verdict::Transient, "tempo esgotado"},
    {CURLE_PARTIAL_FILE, Verdict::Transient, "transferência interrompida"},
    {CURLE_RECV_ERROR, Verdict::Transient, "conexão interrompida"},
    {CURLE_SEND_ERROR, Verdict::Transient, "conexão interrompida"},
    {CURLE_GOT_NOTHING, Verdict::Transient, "o servidor não respondeu"},
    {CURLE_HTTP2, Verdict::Transient, "conexão HTTP/2 interrompida"},
    {CURLE_HTTP2_STREAM, Verdict::Transient, "conexão HTTP/2 interrompida"},
    {CURLE_REMOTE_FILE_NOT_FOUND, Verdict::NotHere, "o arquivo não está lá"},
    {CURLE_RANGE_ERROR, Verdict::StartOver, "o servidor não retoma transferências"},
    {CURLE_BAD_DOWNLOAD_RESUME, Verdict::StartOver, "o servidor não retoma transferências"},
    {CURLE_FILESIZE_EXCEEDED, Verdict::Failure, "o arquivo é maior que o limite"},
    {CURLE_UNSUPPORTED_PROTOCOL, Verdict::Failure,
     "redirecionamento recusado: levaria a um protocolo menos seguro ou não permitido"},
    {CURLE_TOO_MANY_REDIRECTS, Verdict::Failure, "redirecionamentos demais"},
    {CURLE_PEER_FAILED_VERIFICATION, Verdict::Failure, "o certificado do servidor não foi verificado"},
    {CURLE_SSL_CONNECT_ERROR, Verdict::Failure, "a conexão TLS falhou"},
    {CURLE_SSL_CACERT_BADFILE, Verdict::Failure, "o arquivo de certificados (CA) não pôde ser lido"},
    {CURLE_LOGIN_DENIED, Verdict::Failure, "login recusado"},
};

AttemptVerdict JudgeStatus(long status) {
    if (status == 200 || status == 206) {
        return {Verdict::Body, {}};
    }
    const std::string reason = "HTTP " + std::to_string(status);
    if (status == 404 || status == 410) {
        return {Verdict::NotHere, reason};
    }
    if (status == 416) {
        return {Verdict::StartOver, reason};
    }
    if (status == 429 || (status >= 500 && status <= 599)) {
        return {Verdict::Transient, reason};
    }
    return {Verdict::Failure, reason};
}

}  // namespace

AttemptVerdict JudgeAttempt(CURLcode code, long response, bool ftp) {
    if (code == CURLE_OK) {
        return ftp ? AttemptVerdict{Verdict::Body, {}} : JudgeStatus(response);
    }
    for (const CodeVerdict& entry : CodeVerdicts) {
        if (entry.Code == code) {
            return {entry.Kind, entry.Reason};
        }
    }
    return {Verdict::Failure, std::string("erro de transferência: ") + curl_easy_strerror(code)};
}

}  // namespace orbivane::fetch
