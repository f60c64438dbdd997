#pragma once

#include "fetch/FetchRequest.h"

#include <curl/curl.h>

#include <string>
#include <string_view>

namespace orbivane::fetch {

// The User-Agent of every request.
inline constexpr const char* UserAgent = "orbivane/1.0";

// Takes a URL. Returns the protocols that a redirect from it may go to,
// never a weaker one: "https" from https, "http,https" from http; empty
// for FTP and anything else, which are not redirected.
std::string_view RedirectProtocols(std::string_view url);

// Takes the URL of one attempt (http, https, ftp or ftps), the run's
// settings and the run's shared cookie engine. Returns a new easy handle
// set up with the run's limits, certificates, .netrc and cookies, or
// nullptr when libcurl cannot make one. The caller says where the body
// goes, and frees the handle.
CURL* NewTransfer(const std::string& url, const FetchSettings& settings, CURLSH* cookies);

}  // namespace orbivane::fetch
