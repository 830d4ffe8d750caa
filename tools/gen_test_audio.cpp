// Writes the small clips the engine's audio tests play, under Audios/Test/ of a content root:
//   beep.wav  0.25 s, 880 Hz, mono 16-bit 22050 Hz
//   hum.wav   1.00 s, 220 Hz, stereo 16-bit 11025 Hz (a loop)
//   tone.ogg  1.00 s, 440 Hz, mono Ogg Vorbis 22050 Hz
// Usage: gen_test_audio --out CONTENT_DIR. Run it through tools/gen_test_audio.py, which gives
// it the command line every generator has (--out, --check) and builds it when needed; the
// build makes it as the gen_test_audio target. The output is committed. The encoder is fed
// fixed samples and a fixed stream serial number, so a run writes the same bytes every time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <vorbis/vorbisenc.h>

namespace {

constexpr double PI = 3.14159265358979323846;

// A sine with 5 ms fades at both ends, so the clip starts and stops without a click.
std::vector<float> Tone(double hz, double seconds, int rate) {
    int n = static_cast<int>(seconds * rate);
    int fade = rate / 200;
    std::vector<float> s(n);
    for (int i = 0; i < n; ++i) {
        double env = std::min({1.0, double(i) / fade, double(n - 1 - i) / fade});
        s[i] = static_cast<float>(0.3 * env * std::sin(2 * PI * hz * i / rate));
    }
    return s;
}

void Put16(std::FILE* f, uint16_t v) {
    std::fputc(v & 0xFF, f);
    std::fputc(v >> 8, f);
}
void Put32(std::FILE* f, uint32_t v) {
    Put16(f, v & 0xFFFF);
    Put16(f, v >> 16);
}

bool WriteWav(const std::string& path, const std::vector<float>& mono, int rate, int channels) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    uint32_t dataBytes = static_cast<uint32_t>(mono.size() * channels * 2);
    std::fwrite("RIFF", 1, 4, f);
    Put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1); // PCM
    Put16(f, channels);
    Put32(f, rate);
    Put32(f, rate * channels * 2);
    Put16(f, channels * 2);
    Put16(f, 16);
    std::fwrite("data", 1, 4, f);
    Put32(f, dataBytes);
    for (float v : mono)
        for (int c = 0; c < channels; ++c)
            Put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
    return std::fclose(f) == 0;
}

bool WriteOgg(const std::string& path, const std::vector<float>& mono, int rate) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, 0.2f) != 0) return false;
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_packet header, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    ogg_page og;
    while (ogg_stream_flush(&os, &og)) {
        std::fwrite(og.header, 1, og.header_len, f);
        std::fwrite(og.body, 1, og.body_len, f);
    }
    float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(mono.size()));
    for (size_t i = 0; i < mono.size(); ++i)
        buffer[0][i] = mono[i];
    vorbis_analysis_wrote(&vd, static_cast<int>(mono.size()));
    vorbis_analysis_wrote(&vd, 0);
    bool eos = false;
    while (!eos && vorbis_analysis_blockout(&vd, &vb) == 1) {
        vorbis_analysis(&vb, nullptr);
        vorbis_bitrate_addblock(&vb);
        ogg_packet op;
        while (vorbis_bitrate_flushpacket(&vd, &op)) {
            ogg_stream_packetin(&os, &op);
            while (!eos && ogg_stream_pageout(&os, &og)) {
                std::fwrite(og.header, 1, og.header_len, f);
                std::fwrite(og.body, 1, og.body_len, f);
                eos = ogg_page_eos(&og);
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--out") {
        std::fprintf(stderr, "usage: %s --out CONTENT_DIR\n", argv[0]);
        return 2;
    }
    std::string dir = std::string(argv[2]) + "/Audios/Test";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    bool ok = !ec && WriteWav(dir + "/beep.wav", Tone(880, 0.25, 22050), 22050, 1) &&
              WriteWav(dir + "/hum.wav", Tone(220, 1.0, 11025), 11025, 2) &&
              WriteOgg(dir + "/tone.ogg", Tone(440, 1.0, 22050), 22050);
    if (!ok) std::fprintf(stderr, "could not write the clips under %s\n", dir.c_str());
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
