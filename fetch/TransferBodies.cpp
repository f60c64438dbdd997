#include "fetch/TransferBodies.h"

#include "fetch/FileJob.h"

#include <curl/curl.h>

namespace orbivane::fetch {

namespace {

// Far above any folder's list.
constexpr std::size_t LargestChecksumList = std::size_t{16} << 20;

}  // namespace

std::size_t WriteListBody(char* data, std::size_t size, std::size_t count, void* user) {
    Job& job = *static_cast<Job*>(user);
    const std::size_t bytes = size * count;
    if (job.ListBody.size() + bytes > LargestChecksumList) {
        return 0;
    }
    job.ListBody.append(data, bytes);
    return bytes;
}

// The body of a file goes into its partial only when it is the file:
// an error page's body is not kept. (A server that answers a resumed range
// with the whole file never gets here: libcurl ends that transfer with
// CURLE_RANGE_ERROR.)
std::size_t WriteFileBody(char* data, std::size_t size, std::size_t count, void* user) {
    Job& job = *static_cast<Job*>(user);
    const std::size_t bytes = size * count;
    if (!job.BodyJudged) {
        job.BodyJudged = true;
        long response = 0;
        curl_easy_getinfo(job.Easy, CURLINFO_RESPONSE_CODE, &response);
        job.Keeping = job.Ftp || response == 200 || response == 206;
    }
    if (!job.Keeping) {
        return bytes;
    }
    if (job.Offset + bytes > job.Largest) {
        job.TooLarge = true;
        return 0;
    }
    job.WriteFault = job.Partial.WriteAt(data, bytes, job.Offset);
    if (job.WriteFault) {
        return 0;
    }
    job.Offset += bytes;
    *job.Received += bytes;
    return bytes;
}

}  // namespace orbivane::fetch
