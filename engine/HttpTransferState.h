#pragma once
// One transfer's state, shared by the HTTP client's common part (HttpClient.cpp) and its
// back end: libcurl on the desktop (HttpClientCurl.cpp), the browser's fetch on the web
// (HttpClientWeb.cpp).
#include "engine/HttpClient.h"

#include <string>

namespace engine {

struct HttpTransfer::State {
    HttpRequest Request;
    HttpResponse Response;
    bool Done = false;
    bool Cancelled = false;
    bool TooLarge = false;
    void* Handle = nullptr; // the back end's transfer (a curl easy handle)
    void* Extra = nullptr;  // and what it keeps with it (curl's header list)
    int Id = 0;             // the back end's number for it (a browser fetch)
};

// Only http:// and https:// addresses are fetched.
inline bool IsWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

} // namespace engine
