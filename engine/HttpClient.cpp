/*
 * Holds the caller's side of HTTP transfers: form encoding, the transfer handle and the lookup of
 * the current world's client. Handle and client meet in a shared state, where the handle reads
 * Done and Response and writes only Cancelled.
 */
#include "engine/HttpClient.h"

#include "engine/HttpTransferState.h"
#include "engine/World.h"

namespace engine {

std::string HttpForm::Escape(const std::string& text) {
    static const char* HEX = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that bytes from 0x80 up give a valid index into HEX; the two bytes C3 A9 become
    // "%C3%A9".
    for (unsigned char c : text) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '*' || c == '-' || c == '.' || c == '_';
        if (keep)
            out += static_cast<char>(c);
        else if (c == ' ')
            out += '+';
        else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

std::string HttpForm::Encode() const {
    std::string out;
    for (const auto& [name, value] : _fields) {
        // Even a field with an empty name has written its '=', so out is empty only before the
        // first field.
        if (!out.empty()) out += '&';
        out += Escape(name);
        out += '=';
        out += Escape(value);
    }
    return out;
}

HttpTransfer& HttpTransfer::operator=(HttpTransfer&& o) noexcept {
    if (this != &o) {
        // The transfer held until now loses its handle here, so it is cancelled first.
        Cancel();
        _state = std::move(o._state);
    }
    return *this;
}

HttpTransfer::~HttpTransfer() {
    Cancel();
}

bool HttpTransfer::Done() const {
    return _state && _state->Done;
}

const HttpResponse& HttpTransfer::Response() const {
    static const HttpResponse NONE;
    return _state && _state->Done ? _state->Response : NONE;
}

// Does nothing on an empty or finished transfer, so a reply that has arrived stays readable.
void HttpTransfer::Cancel() {
    // The client drops a cancelled transfer on its next poll.
    if (_state && !_state->Done) _state->Cancelled = true;
}

HttpClient& HttpClient::Get() {
    World& world = World::Current();
    if (HttpClient* client = world.GetSystem<HttpClient>()) return *client;
    return *world.AddSystem(std::make_unique<HttpClient>());
}

} // namespace engine
