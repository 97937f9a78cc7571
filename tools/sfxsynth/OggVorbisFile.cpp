/*
 * Encodes mono float samples into a complete Ogg Vorbis stream in memory, then hands the bytes to
 * writeSoundFileBytes. Samples become analysis blocks, blocks become packets and packets become
 * pages, whose bytes are appended to one vector. The three header packets must go in before any
 * audio. Encoder owns the library state, so an early return from encode releases it too.
 */
#include "tools/sfxsynth/OggVorbisFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "tools/sfxsynth/SoundFileBytes.h"

namespace vt::sfx {
namespace {

// libvorbis's and libogg's state for one stream, released whichever way the encoding ends.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // These flags tell the destructor which later stages to clear; info and comment need none, as
    // the constructor initialises both.
    bool analysing = false;
    bool streaming = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        // Clears in reverse order of set-up: dsp keeps a pointer to info, so info must outlive it.
        if (streaming) ogg_stream_clear(&stream);
        if (analysing) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would free the same library allocations twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

// Copies at once, because the page only points into memory that the stream reuses on later calls.
void appendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

constexpr int kSerial = 0x56544c31;  // the same for every clip: the bytes depend on the samples alone
constexpr int kChunkFrames = 4096;

}  // namespace

std::vector<std::uint8_t> OggVorbisFile::encode(const std::vector<float>& samples, int sampleRate, std::string& error,
                                                float quality) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, sampleRate, quality) != 0) {
        error = "the Vorbis encoder does not take " + std::to_string(sampleRate) + " Hz at quality " +
                std::to_string(quality);
        return {};
    }
    vorbis_comment_add_tag(&e.comment, "ENCODER", "sfxsynth");
    if (vorbis_analysis_init(&e.dsp, &e.info) != 0 || vorbis_block_init(&e.dsp, &e.block) != 0) {
        error = "the Vorbis encoder could not start";
        return {};
    }
    e.analysing = true;
    ogg_stream_init(&e.stream, kSerial);
    e.streaming = true;

    std::vector<std::uint8_t> out;
    ogg_packet identification{}, comments{}, codebooks{};
    vorbis_analysis_headerout(&e.dsp, &e.comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &identification);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page{};
    // The audio starts on a page of its own, as the format asks.
    while (ogg_stream_flush(&e.stream, &page) != 0) appendPage(out, page);

    std::size_t next = 0;
    bool ended = false;
    while (!ended) {
        // For 10000 samples the passes take 4096, 4096, 1808 and finally 0 frames; empty input
        // starts straight at 0.
        const auto frames = static_cast<int>(std::min<std::size_t>(kChunkFrames, samples.size() - next));
        if (frames > 0) {
            float** buffer = vorbis_analysis_buffer(&e.dsp, frames);
            for (int i = 0; i < frames; ++i) buffer[0][i] = std::clamp(samples[next + static_cast<std::size_t>(i)], -1.0f, 1.0f);
            next += static_cast<std::size_t>(frames);
        }
        vorbis_analysis_wrote(&e.dsp, frames);  // 0 frames: the end of the stream
        // A chunk may complete several blocks or none, since the encoder holds samples back for
        // overlapping windows, so each stage is drained until it has nothing more to give.
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet{};
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                while (ogg_stream_pageout(&e.stream, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page) != 0) ended = true;
                }
            }
        }
        // Pageout normally releases only full pages, so whatever is still queued after the last
        // chunk is forced out here, and the loop ends even if no end-of-stream page was seen.
        if (frames == 0 && !ended) {
            while (ogg_stream_flush(&e.stream, &page) != 0) appendPage(out, page);
            ended = true;
        }
    }
    return out;
}

bool OggVorbisFile::write(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate,
                          std::string& error) {
    const std::vector<std::uint8_t> bytes = encode(samples, sampleRate, error);
    // A successful encode contains at least the header pages, so empty means failure.
    if (bytes.empty()) {
        error = path.string() + ": " + error;
        return false;
    }
    return writeSoundFileBytes(path, bytes, error);
}

}  // namespace vt::sfx
