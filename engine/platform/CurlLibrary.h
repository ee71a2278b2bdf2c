#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

// The libcurl functions the HTTP client calls, found in the shared library when the first
// network request is made: a run that makes none (no level server set, the usual case) never
// maps libcurl nor the TLS, LDAP, SSH and RTMP libraries it brings, which otherwise cost every
// start-up their loading and relocation.
class CurlLibrary {
  public:
    // Loaded and initialised once; null when the library is missing (why says so).
    static const CurlLibrary* Get(std::string* why = nullptr);

    CURLcode (*global_init)(long flags) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
    CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_perform)(CURLM*, int* running) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM*, int* left) = nullptr;
    CURL* (*easy_init)() = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
};

}  // namespace engine
