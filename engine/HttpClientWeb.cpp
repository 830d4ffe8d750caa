// The web's HTTP back end: the browser's fetch, with the desktop's rules. Every transfer has a
// total timeout (an abort), a cap on the reply's size (the body is read as a stream and the
// transfer aborted once it passes the cap), http/https only and no redirects (a redirect is
// an error, as a 3xx is on the desktop). The page's script keeps each transfer's outcome
// under a number; the client looks at it once per frame, on the main thread.
#include "engine/HttpClient.h"

#include "engine/HttpTransferState.h"
#include "engine/Log.h"

#include <cstdlib>
#include <deque>
#include <emscripten.h>
#include <unordered_map>

// clang-format off
EM_JS(int, skyvane_fetch_start, (const char* url, const char* method, const char* body, const char* type,
                                 double timeoutMs, double maxBytes), {
    const t = { done: false, status: 0, body: null, error: "" };
    const all = Module.skyvaneFetches || (Module.skyvaneFetches = { next: 1, map: new Map() });
    const id = all.next++;
    all.map.set(id, t);
    const abort = new AbortController();
    t.abort = abort;
    let timedOut = false;
    const timer = setTimeout(() => { timedOut = true; abort.abort(); }, timeoutMs);
    const init = { method: UTF8ToString(method), redirect: "manual", signal: abort.signal,
                   cache: "no-store", credentials: "omit" };
    if (init.method === "POST") {
        // Set for POST only, as fetch rejects a GET that carries a body.
        init.body = UTF8ToString(body);
        init.headers = { "Content-Type": UTF8ToString(type) };
    }
    const finish = (error) => {
        clearTimeout(timer);
        t.error = error;
        t.done = true;
    };
    const fail = (e) => finish(timedOut ? "timed out" : ("the transfer failed: " + (e && e.message ? e.message : e)));
    fetch(UTF8ToString(url), init).then((reply) => {
        if (reply.type === "opaqueredirect") return finish("redirected, not followed");
        t.status = reply.status;
        const tooLarge = "reply larger than " + maxBytes + " bytes";
        if (Number(reply.headers.get("Content-Length")) > maxBytes) { abort.abort(); return finish(tooLarge); }
        const parts = [];
        let size = 0;
        const done = () => {
            const body = new Uint8Array(size);
            let at = 0;
            for (let k = 0; k < parts.length; ++k) { body.set(parts[k], at); at += parts[k].length; }
            t.body = body;
            finish("");
        };
        if (!reply.body) return done();
        const reader = reply.body.getReader();
        const pump = () => reader.read().then((chunk) => {
            if (chunk.done) return done();
            size += chunk.value.length;
            if (size > maxBytes) { abort.abort(); return finish(tooLarge); }
            parts.push(chunk.value);
            return pump();
        });
        return pump();
    }).catch(fail);
    return id;
});

// 0 while running; then 1, with the status, the body (malloc'd, the caller frees it) and the
// error (malloc'd) written out, and the transfer forgotten.
EM_JS(int, skyvane_fetch_take, (int id, int* status, char** body, int* bodySize, char** error), {
    const all = Module.skyvaneFetches;
    const t = all && all.map.get(id);
    if (!t) { HEAP32[status >> 2] = 0; HEAP32[body >> 2] = 0; HEAP32[bodySize >> 2] = 0;
              // An unknown number counts as finished, with null pointers. Poll turns the null
              // error into "the transfer was lost", so the entry leaves Active instead of being
              // asked about every frame.
              HEAP32[error >> 2] = 0; return 1; }
    if (!t.done) return 0;
    all.map.delete(id);
    HEAP32[status >> 2] = t.status;
    const size = t.body ? t.body.length : 0;
    const p = _malloc(size + 1);
    if (size) HEAPU8.set(t.body, p);
    HEAPU8[p + size] = 0;
    HEAP32[body >> 2] = p;
    HEAP32[bodySize >> 2] = size;
    const n = lengthBytesUTF8(t.error) + 1;
    const e = _malloc(n);
    stringToUTF8(t.error, e, n);
    HEAP32[error >> 2] = e;
    return 1;
});

// Once the entry is removed, skyvane_fetch_take can no longer reach the outcome: the aborted fetch
// still runs its failure handler, but that only fills in an object outside the map. A finished
// transfer is just forgotten, and an unknown number is ignored.
EM_JS(void, skyvane_fetch_cancel, (int id), {
    const all = Module.skyvaneFetches;
    const t = all && all.map.get(id);
    if (!t) return;
    all.map.delete(id);
    if (!t.done) t.abort.abort();
});
// clang-format on

namespace engine {

// Queue holds requests the browser has not been given yet; Active holds those it has, until their
// outcome is taken or they are cancelled. The page's script never sees a State, only the number,
// so dropping a State cannot leave the script with a stale pointer.
struct HttpClient::Core {
    std::deque<std::shared_ptr<HttpTransfer::State>> Queue;
    // Keyed by the script's number. Numbers count up from 1 in one table on Module, so two clients
    // on the same page never share one.
    std::unordered_map<int, std::shared_ptr<HttpTransfer::State>> Active;

    static void Finish(HttpTransfer::State& s, int status, std::string body, std::string error) {
        s.Response.Status = status;
        if (!error.empty()) {
            // The script's error goes before the status, because a reply can have both: one with
            // status 200 that passes the size cap is still a failure. A timeout before the headers
            // arrive leaves status 0.
            s.Response.Error = std::move(error);
        } else if (status < 200 || status > 299) {
            s.Response.Error = "HTTP status " + std::to_string(status);
        } else {
            s.Response.Ok = true;
            // The body is stored on success only; a 404 page is discarded with the parameter.
            s.Response.Body = std::move(body);
        }
        s.Done = true;
        if (!s.Response.Ok) Log::Debug("http {} {}: {}", s.Request.Method, s.Request.Url, s.Response.Error);
    }

    // Runs in three steps: drop cancelled transfers, start queued ones, collect finished ones.
    // Cancelling first frees slots for the queue in the same call; a slot freed by a finished
    // transfer is filled at the next poll.
    void Poll() {
        for (auto it = Active.begin(); it != Active.end();) {
            if (it->second->Cancelled) {
                skyvane_fetch_cancel(it->first);
                it = Active.erase(it);
            } else {
                ++it;
            }
        }
        while (!Queue.empty() && static_cast<int>(Active.size()) < MAX_PARALLEL) {
            std::shared_ptr<HttpTransfer::State> s = std::move(Queue.front());
            Queue.pop_front();
            // A request cancelled while queued never reaches the browser and takes no slot.
            if (s->Cancelled) continue;
            const HttpRequest& r = s->Request;
            // The script copies the strings during the call, so these pointers need not outlive
            // it. The timeout is at least 1 ms: 0.5 seconds gives 500, and 0 gives 1. The size cap
            // is passed as a double, which is what a JavaScript number is.
            s->Id = skyvane_fetch_start(r.Url.c_str(), r.Method.c_str(), r.Body.c_str(),
                                        r.ContentType.c_str(), std::max(1.0, r.TimeoutSeconds * 1000.0),
                                        static_cast<double>(r.MaxBodyBytes));
            Active.emplace(s->Id, std::move(s));
        }
        // A transfer started just above is still running here, since fetch's promises settle only
        // after control returns to the browser.
        for (auto it = Active.begin(); it != Active.end();) {
            int status = 0, size = 0;
            char *body = nullptr, *error = nullptr;
            // On 0 nothing has been written and the transfer stays. On 1 the script has already
            // forgotten the number, so the entry must be erased in this same pass.
            if (!skyvane_fetch_take(it->first, &status, &body, &size, &error)) {
                ++it;
                continue;
            }
            // The body is built from its size, so zero bytes inside it survive; the error is
            // ordinary zero-terminated text.
            Finish(*it->second, status, body ? std::string(body, static_cast<size_t>(size)) : std::string(),
                   error ? std::string(error) : std::string("the transfer was lost"));
            // Both buffers came from the script's _malloc and were copied above. For a lost
            // transfer they are null, which free accepts.
            std::free(body);
            std::free(error);
            it = Active.erase(it);
        }
    }
};

HttpClient::HttpClient() : _core(std::make_unique<Core>()) {}

HttpClient::~HttpClient() {
    // Stops the browser's work and empties the script's table, which would otherwise outlive this
    // client. Queued requests need nothing, as the script has no entry for them.
    for (auto& [id, state] : _core->Active)
        skyvane_fetch_cancel(id);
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

// A page cannot wait without giving the browser its turn: a poll is all there is.
void HttpClient::WaitForActivity(int) {
    // The wait time is ignored, so calling this in a loop does not by itself let a fetch progress;
    // the caller has to return to the browser.
    Poll();
}

// A cancelled transfer in Active still counts until the next Poll removes it, while a cancelled
// one in Queue stops counting at once.
int HttpClient::InFlight() const {
    int n = static_cast<int>(_core->Active.size());
    for (const auto& s : _core->Queue)
        if (!s->Cancelled) ++n;
    return n;
}

} // namespace engine
