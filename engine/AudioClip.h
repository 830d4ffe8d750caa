#pragma once
// A sound loaded by content path without extension ("Audios/Effect/coin01" finds
// content/Audios/Effect/coin01.wav or .ogg). The file is read and checked once and kept for
// the process; the mixer decodes it when it is first played (AudioSystem), so a clip loads
// and knows its length also when there is no audio device.
//
// A missing or unreadable file is logged once, naming the path, and gives null: callers
// treat a null clip as silence (AudioSource does), and the content validator sees the
// unresolved reference.
#include "engine/AssetRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip {
public:
    enum class Format { WAV, OGG };

    // The cached clip for a content path, or null (logged once) when missing or unreadable.
    static AudioClip* Load(std::string_view contentPath);
    // A clip from the bytes of a .wav or Ogg Vorbis file (tools, tests). Null with `error`
    // set when the bytes are not a readable clip.
    static std::unique_ptr<AudioClip> FromBytes(std::string name, std::string bytes, std::string& error);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return _name; }
    Format GetFormat() const { return _format; }
    // Seconds; 0 when the file does not say.
    float Length() const { return _length; }
    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }
    // The file as read; the mixer decodes from it.
    const std::string& Bytes() const { return _bytes; }
    // Unique for the process (the mixer keeps its decoded copies by it).
    uint64_t Id() const { return _id; }

private:
    AudioClip() = default;
    std::string _name;
    std::string _bytes;
    Format _format = Format::WAV;
    float _length = 0.0f;
    int _frequency = 0;
    int _channels = 0;
    uint64_t _id = 0;
};

template <> struct AssetLoader<AudioClip> {
    static AudioClip* Load(const std::string& path) { return AudioClip::Load(path); }
};

} // namespace engine
