#pragma once
// HTTP transfers on libcurl that never block a frame. All transfers share one multi handle,
// which the client drives once per frame (BeginFrame) without waiting; finished transfers are
// marked done there, on the main thread, before the frame's routines run. A routine starts a
// transfer and waits for it:
//
//     engine::HttpTransfer t = engine::HttpClient::Get().Start(request);
//     co_await engine::WaitUntil{[&t] { return t.Done(); }};
//     if (t.Response().Ok) ...
//
// The transfer handle owns its interest in the reply: when it goes (the routine ended with its
// object, a row was destroyed), the transfer is cancelled and nobody is told anything.
//
// Every transfer has a total timeout, a cap on the reply's size, http/https only, and no
// redirects: a 3xx is an error like any other status outside 200-299.
#include "engine/System.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string Url;
    // "GET" or "POST". A POST sends Body with ContentType.
    std::string Method = "GET";
    std::string Body;
    std::string ContentType = "application/x-www-form-urlencoded";
    // The whole transfer, connection included.
    double TimeoutSeconds = 10.0;
    // A reply larger than this is cut off and fails.
    size_t MaxBodyBytes = 1 << 20;
};

struct HttpResponse {
    // True only for a complete reply with a 2xx status.
    bool Ok = false;
    long Status = 0; // 0 when no HTTP status arrived
    std::string Body;
    std::string Error; // why it failed, for the log
};

// An URL-encoded form (application/x-www-form-urlencoded): fields kept in the order added.
class HttpForm {
public:
    void AddField(const std::string& name, const std::string& value) { _fields.emplace_back(name, value); }
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return _fields; }
    // name=value&name=value; letters, digits and *-._ stay, a space is '+', the rest is %XX.
    std::string Encode() const;
    static std::string Escape(const std::string& text);

private:
    std::vector<std::pair<std::string, std::string>> _fields;
};

class HttpClient;

// The caller's side of one transfer. Move-only; destroying it cancels the transfer.
class HttpTransfer {
public:
    struct State;
    HttpTransfer() = default;
    explicit HttpTransfer(std::shared_ptr<State> state) : _state(std::move(state)) {}
    HttpTransfer(HttpTransfer&&) noexcept = default;
    HttpTransfer& operator=(HttpTransfer&& o) noexcept;
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer();

    bool Valid() const { return static_cast<bool>(_state); }
    bool Done() const;
    // The reply once Done (an empty failed reply before).
    const HttpResponse& Response() const;
    // Stops the transfer; Done() stays false.
    void Cancel();

private:
    std::shared_ptr<State> _state;
};

class HttpClient : public System {
public:
    // At most this many transfers run at once; later ones wait their turn.
    static constexpr int MAX_PARALLEL = 8;

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client of the current world, added to it on first use.
    static HttpClient& Get();

    // Starts a transfer (the first bytes go out on the next poll). A request that cannot be
    // made (bad address, not http/https) is done at once with Ok false.
    HttpTransfer Start(HttpRequest request);

    // Drives the transfers without waiting: called once per frame.
    void BeginFrame(World&) override { Poll(); }
    void Poll();
    // Waits up to `milliseconds` for network activity, then polls. For tests and tools that
    // wait on a reply; the game never calls it.
    void WaitForActivity(int milliseconds);

    int InFlight() const;

private:
    struct Core;
    std::unique_ptr<Core> _core;
};

} // namespace engine
