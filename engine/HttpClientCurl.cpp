// The desktop's HTTP back end: libcurl's multi interface, driven once per frame.
#include "engine/HttpClient.h"

#include "engine/HttpTransferState.h"
#include "engine/Log.h"

#include <algorithm>
#include <curl/curl.h>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

// libcurl calls this from inside curl_multi_perform for each piece of the body, with user being
// the State that Begin set as CURLOPT_WRITEDATA. Returning a count other than n makes curl end the
// transfer, and Finish then sees a failed code.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<HttpTransfer::State*>(user);
    const size_t n = size * count;
    if (state->Cancelled) return 0;
    // The cap is inclusive and checked before the append, so the body never grows past it. With a
    // cap of 10 and 6 bytes held, a piece of 4 is kept and a piece of 5 is refused.
    if (state->Response.Body.size() + n > state->Request.MaxBodyBytes) {
        state->TooLarge = true;
        return 0; // aborts the transfer with a write error
    }
    state->Response.Body.append(data, n);
    return n;
}

CURL* Easy(const HttpTransfer::State& s) {
    return static_cast<CURL*>(s.Handle);
}
curl_slist* Headers(const HttpTransfer::State& s) {
    return static_cast<curl_slist*>(s.Extra);
}

// Works at whatever stage Begin stopped, since both pointers start null, and a second call does
// nothing. The easy handle must already be off the multi handle. The list is freed last because
// curl uses the caller's header list without copying it.
void FreeEasy(HttpTransfer::State& s) {
    if (Easy(s)) curl_easy_cleanup(Easy(s));
    if (Headers(s)) curl_slist_free_all(Headers(s));
    s.Handle = nullptr;
    s.Extra = nullptr;
}

} // namespace

// A transfer waits in Queue until Poll finds a free slot, then stays in Active until it ends or is
// cancelled. Both hold shared pointers, which keep the State alive while curl has its raw address.
struct HttpClient::Core {
    CURLM* Multi = nullptr;
    std::deque<std::shared_ptr<HttpTransfer::State>> Queue;
    std::unordered_map<CURL*, std::shared_ptr<HttpTransfer::State>> Active;

    // Needs the easy handle still alive, as the status is read from it. The first error that
    // applies wins: size cap, then curl's code, then a status outside 200 to 299.
    void Finish(HttpTransfer::State& s, CURLcode code) {
        long status = 0;
        curl_easy_getinfo(Easy(s), CURLINFO_RESPONSE_CODE, &status);
        s.Response.Status = status;
        if (s.TooLarge) {
            s.Response.Error = "reply larger than " + std::to_string(s.Request.MaxBodyBytes) + " bytes";
        } else if (code != CURLE_OK) {
            s.Response.Error = curl_easy_strerror(code);
        } else if (status < 200 || status > 299) {
            s.Response.Error = "HTTP status " + std::to_string(status);
        } else {
            s.Response.Ok = true;
        }
        // Drops a partial body or the page sent with a 404, so a body comes only with Ok.
        if (!s.Response.Ok) s.Response.Body.clear();
        s.Done = true;
    }

    // On false, Handle and Extra may already be set; the caller frees them with FreeEasy.
    bool Begin(HttpTransfer::State& s) {
        CURL* e = curl_easy_init();
        s.Handle = e;
        if (!e) return false;
        const HttpRequest& r = s.Request;
        curl_easy_setopt(e, CURLOPT_URL, r.Url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // A 302 therefore ends as the error "HTTP status 302".
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // Loopback never goes through a proxy from the environment.
        curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
        // Kept at 1 or more because curl reads 0 as no limit: 2.5 seconds gives 2500, while 0.0004
        // truncates to 0 and becomes 1.
        const long timeoutMs = std::max(1L, static_cast<long>(r.TimeoutSeconds * 1000.0));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        // Refuses a reply whose announced length is over the cap; OnBody catches those that
        // announce none.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.MaxBodyBytes));
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Skyvane");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &s);
        if (r.Method == "POST") {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // Must come before COPYPOSTFIELDS, which copies this many bytes; without it curl would
            // measure the body up to its first zero byte.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.Body.size()));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.Body.c_str());
            s.Extra = curl_slist_append(Headers(s), ("Content-Type: " + r.ContentType).c_str());
            // No "Expect: 100-continue" round trip for small forms.
            s.Extra = curl_slist_append(Headers(s), "Expect:");
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, Headers(s));
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        return curl_multi_add_handle(Multi, e) == CURLM_OK;
    }

    void Poll() {
        // Cancelled transfers go first: their owners are gone.
        for (auto it = Active.begin(); it != Active.end();) {
            if (it->second->Cancelled) {
                curl_multi_remove_handle(Multi, it->first);
                FreeEasy(*it->second);
                it = Active.erase(it);
            } else {
                ++it;
            }
        }
        // Slots freed by the cancellations above are refilled in the same call, oldest request
        // first.
        while (!Queue.empty() && static_cast<int>(Active.size()) < MAX_PARALLEL) {
            std::shared_ptr<HttpTransfer::State> s = std::move(Queue.front());
            Queue.pop_front();
            if (s->Cancelled) continue;
            if (!Begin(*s)) {
                s->Response.Error = "the transfer could not be started";
                FreeEasy(*s);
                s->Done = true;
                continue;
            }
            Active.emplace(Easy(*s), std::move(s));
        }
        if (Active.empty()) return;
        int running = 0;
        curl_multi_perform(Multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(Multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = Active.find(msg->easy_handle);
            if (it == Active.end()) continue;
            // Own reference, because the map may hold the last one and the state is still needed
            // after the erase.
            std::shared_ptr<HttpTransfer::State> s = it->second;
            Active.erase(it);
            curl_multi_remove_handle(Multi, Easy(*s));
            if (!s->Cancelled) {
                Finish(*s, msg->data.result);
                if (!s->Response.Ok)
                    Log::Debug("http {} {}: {}", s->Request.Method, s->Request.Url, s->Response.Error);
            }
            FreeEasy(*s);
        }
    }
};

HttpClient::HttpClient() : _core(std::make_unique<Core>()) {
    static std::once_flag once;
    // Must run before curl_multi_init, and once per process however many clients are built.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _core->Multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Easy handles have to leave the multi handle before either is cleaned up.
    for (auto& [easy, state] : _core->Active) {
        curl_multi_remove_handle(_core->Multi, easy);
        FreeEasy(*state);
    }
    _core->Active.clear();
    _core->Queue.clear();
    if (_core->Multi) curl_multi_cleanup(_core->Multi);
}

HttpTransfer HttpClient::Start(HttpRequest request) {
    auto state = std::make_shared<HttpTransfer::State>();
    state->Request = std::move(request);
    if (!IsWebAddress(state->Request.Url) ||
        (state->Request.Method != "GET" && state->Request.Method != "POST")) {
        state->Response.Error = "not an http(s) request: " + state->Request.Method + " " + state->Request.Url;
        state->Done = true;
    } else {
        _core->Queue.push_back(state);
    }
    return HttpTransfer(std::move(state));
}

void HttpClient::Poll() {
    _core->Poll();
}

void HttpClient::WaitForActivity(int milliseconds) {
    // Starts queued transfers first, so there is something to wait on; the second poll collects
    // what arrived. With nothing active the wait is skipped.
    Poll();
    if (!_core->Active.empty()) curl_multi_poll(_core->Multi, nullptr, 0, std::max(0, milliseconds), nullptr);
    Poll();
}

int HttpClient::InFlight() const {
    int n = static_cast<int>(_core->Active.size());
    for (const auto& s : _core->Queue)
        if (!s->Cancelled) ++n;
    return n;
}

} // namespace engine
