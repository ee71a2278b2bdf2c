/*
 * Loads libcurl at the first request for it and hands out a table of its functions. The table, the
 * outcome and the fault text are statics of Get(), filled in under one std::call_once, so
 * concurrent first callers wait for the same attempt. A failure is final for the run: later calls
 * return null again with the same text.
 */
#include "engine/platform/CurlLibrary.h"

#include <mutex>

#include "engine/platform/SharedLibrary.h"

namespace engine {

const CurlLibrary* CurlLibrary::Get(std::string* why) {
    static CurlLibrary api;
    static const CurlLibrary* loaded = nullptr;
    static std::string fault;
    static std::once_flag once;
    std::call_once(once, [] {
        // Debian's libcurl4 first, then the same interface built on GnuTLS.
        void* library = SharedLibrary::Open({"libcurl.so.4", "libcurl-gnutls.so.4"}, fault);
        if (!library) {
            // Open has left its reason in fault; the prefix tells the reader which library it
            // concerns.
            fault = "cannot load libcurl: " + fault;
            return;
        }
        CurlLibrary& a = api;
        // Taking out by reference to its own type lets each symbol be stored with the signature
        // its member declares.
        constexpr auto Find = [](void* l, const char* name, auto& out) {
            return SharedLibrary::Find(l, name, out);
        };
        const bool ok = Find(library, "curl_global_init", a.global_init) &&
                        Find(library, "curl_multi_init", a.multi_init) &&
                        Find(library, "curl_multi_cleanup", a.multi_cleanup) &&
                        Find(library, "curl_multi_add_handle", a.multi_add_handle) &&
                        Find(library, "curl_multi_remove_handle", a.multi_remove_handle) &&
                        Find(library, "curl_multi_perform", a.multi_perform) &&
                        Find(library, "curl_multi_info_read", a.multi_info_read) &&
                        Find(library, "curl_easy_init", a.easy_init) &&
                        Find(library, "curl_easy_cleanup", a.easy_cleanup) &&
                        Find(library, "curl_easy_setopt", a.easy_setopt) &&
                        Find(library, "curl_easy_getinfo", a.easy_getinfo) &&
                        Find(library, "curl_easy_strerror", a.easy_strerror);
        if (!ok) {
            fault = "libcurl lacks a function the HTTP client needs";
            return;  // the library stays mapped: harmless, and nothing else may use it
        }
        // Must succeed before any other libcurl function is used, so it runs before the table is
        // published.
        if (a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            fault = "libcurl did not start";
            return;
        }
        // Set last, so that a half-filled or uninitialised table is never returned.
        loaded = &api;
    });
    // why is written only on failure; on success the caller's string stays as it was.
    if (!loaded && why) *why = fault;
    return loaded;
}

}  // namespace engine
