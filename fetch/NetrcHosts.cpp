#include "fetch/NetrcHosts.h"

#include <curl/curl.h>

#include <sstream>

namespace orbivane::fetch {

// The file's form is the one ftp(1) and libcurl read: blank-separated
// tokens, "machine NAME" or "default" opening each entry.
// https://www.gnu.org/software/inetutils/manual/html_node/The-_002enetrc-file.html
bool NetrcNamesHost(std::string_view netrc, std::string_view host) {
    std::istringstream tokens{std::string(netrc)};
    std::string token;
    while (tokens >> token) {
        if (token == "default") {
            return true;
        }
        if (token == "machine" && tokens >> token && token == host) {
            return true;
        }
    }
    return false;
}

std::string HostOf(const std::string& url) {
    std::string host;
    CURLU* parsed = curl_url();
    char* part = nullptr;
    if (parsed != nullptr && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = part;
        curl_free(part);
    }
    curl_url_cleanup(parsed);
    return host;
}

}  // namespace orbivane::fetch
