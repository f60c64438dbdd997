/*
 * Lets libcurl's URL parser pick out the host; a URL it rejects gives an empty string.
 */
#include "fetch/NetrcHosts.h"

#include <curl/curl.h>

namespace orbivane::fetch {

std::string HostOf(const std::string& url) {
    std::string host;
    CURLU* parsed = curl_url();
    char* part = nullptr;
    if (parsed != nullptr && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        // The part is libcurl's allocation: copied, then freed.
        host = part;
        curl_free(part);
    }
    curl_url_cleanup(parsed);
    return host;
}

}  // namespace orbivane::fetch
