/*
 * Gathers chunks in a buffer in the order of the calls and puts the RIFF header in front when
 * bytes() is called. The chunk methods return the builder for chaining, and nothing checks order,
 * sizes or contents, so a test can leave out, repeat or misdeclare a chunk. bytes() leaves the
 * buffer as it is, so one builder can give several files. Numbers are written low byte first
 * whatever the host's order, as RIFF wants.
 */
#pragma once
// Builds WAV files byte by byte, so a test can make well-formed files and every kind of broken one.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace vt::test {

class WavBytes {
public:
    // A chunk as given (the pad byte of an odd size is added).
    WavBytes& chunk(const char* id, std::vector<std::uint8_t> body, std::uint32_t declaredSize = kActualSize) {
        append(id);
        // A declared size changes only this field: three bytes declared as 100 are still three
        // bytes and a pad. The pad is never counted in the size.
        put32(declaredSize == kActualSize ? static_cast<std::uint32_t>(body.size()) : declaredSize);
        bytes_.insert(bytes_.end(), body.begin(), body.end());
        if (body.size() % 2 == 1) bytes_.push_back(0);
        return *this;
    }
    // A negative blockAlign means the right one is worked out; 0 is written as given.
    WavBytes& fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                  int blockAlign = -1) {
        return chunk("fmt ", formatBody(tag, channels, rate, bits, blockAlign));
    }
    // WAVE_FORMAT_EXTENSIBLE with a standard sub-format (`subTag` 1 PCM, 3 float), as OpenAL's wave
    // writer makes; `standardGuid` false spoils the GUID.
    WavBytes& fmtExtensible(std::uint16_t subTag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                            bool standardGuid = true) {
        std::vector<std::uint8_t> body = formatBody(0xFFFE, channels, rate, bits, -1);
        // The 22 bytes that follow this field: 2 valid bits, 4 mask, 16 GUID, whose first two are
        // subTag. With the 16 basic bytes and this field the body comes to 40.
        put16(body, 22);                                             // cbSize
        put16(body, bits);                                           // valid bits
        put32(body, channels == 2 ? 3u : 4u);                        // channel mask
        put16(body, subTag);
        const std::uint8_t tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
        body.insert(body.end(), tail, tail + 14);
        if (!standardGuid) body.back() = 0;
        return chunk("fmt ", body);
    }
    WavBytes& data(std::vector<std::uint8_t> body, std::uint32_t declaredSize = kActualSize) {
        return chunk("data", std::move(body), declaredSize);
    }
    // No id, size or pad, so an odd count shifts the chunks after it to an odd offset.
    WavBytes& raw(std::initializer_list<std::uint8_t> extra) {
        bytes_.insert(bytes_.end(), extra);
        return *this;
    }

    // The whole file; `riffSize` overrides the size in the RIFF header.
    std::vector<std::uint8_t> bytes(std::uint32_t riffSize = kActualSize, const char* type = "WAVE") const {
        std::vector<std::uint8_t> out;
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>("RIFF"[i]));
        // The 4 are the type that follows the size: one plain fmt chunk (8 + 16 bytes) gives 28.
        put32(out, riffSize == kActualSize ? static_cast<std::uint32_t>(bytes_.size() + 4) : riffSize);
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(type[i]));
        out.insert(out.end(), bytes_.begin(), bytes_.end());
        return out;
    }

    static std::vector<std::uint8_t> pcm16(std::initializer_list<std::int16_t> samples) {
        std::vector<std::uint8_t> out;
        for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
        return out;
    }
    static std::vector<std::uint8_t> float32(std::initializer_list<float> samples) {
        std::vector<std::uint8_t> out;
        for (float f : samples) {
            std::uint32_t raw = 0;
            std::memcpy(&raw, &f, sizeof raw);
            put32(out, raw);
        }
        return out;
    }

    // Stands for "write the true size", so this one value cannot itself be declared; 0xFFFFFFFF
    // can.
    static constexpr std::uint32_t kActualSize = 0xFFFFFFFEu;

private:
    static std::vector<std::uint8_t> formatBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                                                std::uint16_t bits, int blockAlign) {
        const auto align = static_cast<std::uint16_t>(blockAlign >= 0 ? blockAlign : channels * bits / 8);
        std::vector<std::uint8_t> body;
        put16(body, tag);
        put16(body, channels);
        put32(body, rate);
        // Follows an overridden align too: 44100 Hz in 16-bit stereo gives 176400, but 0 with
        // blockAlign 0.
        put32(body, rate * align);
        put16(body, align);
        put16(body, bits);
        return body;
    }
    // Takes exactly four characters, so shorter ids need their spaces, as in "fmt ".
    void append(const char* id) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(id[i]));
    }
    void put32(std::uint32_t v) { put32(bytes_, v); }
    static void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    static void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
    }

    std::vector<std::uint8_t> bytes_;
};

}  // namespace vt::test
