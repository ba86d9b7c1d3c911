#pragma once

#include <string>

#include "data/GssFetch.h"

// A blocking HTTP GET over libcurl for the import tool. Only http and https are allowed, also
// for redirects, and the answer's size is bounded.
Tovenik::GssHttpResult CurlHttpGet(const std::string& url);
