/*
 * Opens libcurl at run time, looks up every entry point the client uses and initialises it
 * globally. curl_library keeps the result in a function-local static, so the first caller pays for
 * loading and every later caller gets the same table, or null.
 */
#include "coach/curl_library.h"

#include <dlfcn.h>

#include <optional>

namespace tessaline::coach {
namespace {

template <typename Function>
bool resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

std::optional<CurlLibrary> load() {
  // The soname of libcurl's one stable ABI.
  void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return std::nullopt;
  CURLcode (*global_init)(long) = nullptr;
  CurlLibrary curl{};
  // The && chain stops at the first name not found, so any absent symbol yields nullopt and a
  // half-filled table is never handed out.
  bool resolved = resolve(library, "curl_global_init", global_init) &&
                  resolve(library, "curl_easy_init", curl.easy_init) &&
                  resolve(library, "curl_easy_setopt", curl.easy_setopt) &&
                  resolve(library, "curl_easy_perform", curl.easy_perform) &&
                  resolve(library, "curl_easy_getinfo", curl.easy_getinfo) &&
                  resolve(library, "curl_easy_cleanup", curl.easy_cleanup) &&
                  resolve(library, "curl_slist_append", curl.slist_append) &&
                  resolve(library, "curl_slist_free_all", curl.slist_free_all);
  // The library stays loaded for the life of the process: handles may outlive any one client.
  if (!resolved || global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return std::nullopt;
  return curl;
}

}  // namespace

const CurlLibrary* curl_library() {
  // A function-local static is initialised once even under concurrent first calls; a failed load
  // is remembered too and never retried.
  static const std::optional<CurlLibrary> library = load();
  return library ? &*library : nullptr;
}

}  // namespace tessaline::coach
