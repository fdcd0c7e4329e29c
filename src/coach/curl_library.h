// libcurl, loaded when the first question is sent rather than linked in: linked, it and the
// dozen libraries it needs in turn would be loaded and set up at every start, before the
// window can open, for a feature most sittings never use.
#pragma once

#include <curl/curl.h>

namespace tessaline::coach {

struct CurlLibrary {
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_perform)(CURL*);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  void (*easy_cleanup)(CURL*);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
};

// The library, loaded and globally initialised once; null when it cannot be.
const CurlLibrary* curl_library();

}  // namespace tessaline::coach
