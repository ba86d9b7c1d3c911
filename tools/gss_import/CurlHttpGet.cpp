#include "CurlHttpGet.h"

#include <curl/curl.h>

#include <memory>

namespace {

// An export of every sheet of a large spreadsheet stays far below this.
constexpr size_t MAX_BODY_BYTES = 64 * 1024 * 1024;
constexpr long TIMEOUT_SECONDS = 120;
constexpr long MAX_REDIRECTS = 10;

size_t Append(char* data, size_t size, size_t count, void* target) {
  auto* body = static_cast<std::string*>(target);
  size_t bytes = size * count;
  // Returning fewer bytes than offered makes curl stop with a write error.
  if (body->size() + bytes > MAX_BODY_BYTES) return 0;
  body->append(data, bytes);
  return bytes;
}

}  // namespace

Tovenik::GssHttpResult CurlHttpGet(const std::string& url) {
  Tovenik::GssHttpResult result;
  if (!url.starts_with("https://") && !url.starts_with("http://")) {
    result.error = "only http and https addresses can be fetched";
    return result;
  }
  curl_global_init(CURL_GLOBAL_DEFAULT);
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    result.error = "cannot start libcurl";
    return result;
  }
  char message[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, MAX_REDIRECTS);
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, TIMEOUT_SECONDS);
  curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, message);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &result.body);
  CURLcode code = curl_easy_perform(curl.get());
  if (code != CURLE_OK) {
    result.error = message[0] != '\0' ? message : curl_easy_strerror(code);
    if (code == CURLE_WRITE_ERROR) result.error = "the answer is larger than the import accepts";
    result.body.clear();
    return result;
  }
  long status = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) {
    result.error = "the service answered with HTTP status " + std::to_string(status);
    result.body.clear();
    return result;
  }
  result.ok = true;
  return result;
}
