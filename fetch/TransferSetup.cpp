#include "fetch/TransferSetup.h"

#include <cstdlib>

namespace orbivane::fetch {

namespace {

// The variables that name a user's certificates, read as the curl tool
// reads them (src/tool_operate.c): Debian's libcurl has its bundle's path
// built in and does not look at them itself.
// https://curl.se/docs/sslcerts.html
struct CertificateVariable {
    const char* Name;
    CURLoption Option;
};
constexpr CertificateVariable CertificateVariables[] = {
    {"CURL_CA_BUNDLE", CURLOPT_CAINFO},
    {"SSL_CERT_FILE", CURLOPT_CAINFO},
    {"SSL_CERT_DIR", CURLOPT_CAPATH},
};

void SetUserCertificates(CURL* easy) {
    bool bundleSet = false;
    for (const CertificateVariable& variable : CertificateVariables) {
        const char* value = std::getenv(variable.Name);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        if (variable.Option == CURLOPT_CAINFO) {
            if (bundleSet) {
                continue;
            }
            bundleSet = true;
        }
        curl_easy_setopt(easy, variable.Option, value);
    }
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string_view RedirectProtocols(std::string_view url) {
    if (StartsWith(url, "https://")) {
        return "https";
    }
    if (StartsWith(url, "http://")) {
        return "http,https";
    }
    return {};
}

CURL* NewTransfer(const std::string& url, const FetchSettings& settings, CURLSH* cookies) {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        return nullptr;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,ftp,ftps");
    const std::string redirects{RedirectProtocols(url)};
    if (!redirects.empty()) {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, redirects.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    SetUserCertificates(easy);
    // Credentials go only to the host that the entry names: libcurl looks
    // up each connection's own host, and with CURLOPT_UNRESTRICTED_AUTH
    // off it sends none of them on to another host after a redirect.
    if (!settings.NetrcPath.empty()) {
        curl_easy_setopt(easy, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_OPTIONAL));
        curl_easy_setopt(easy, CURLOPT_NETRC_FILE, settings.NetrcPath.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_UNRESTRICTED_AUTH, 0L);
    // One cookie engine for the run, so that a login is done once.
    curl_easy_setopt(easy, CURLOPT_SHARE, cookies);
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(settings.ConnectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(settings.LowSpeedBytesPerSecond));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings.LowSpeedSeconds));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.LargestFileBytes));
    // The status is read and judged by the caller, body and all.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 0L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, UserAgent);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    return easy;
}

}  // namespace orbivane::fetch
