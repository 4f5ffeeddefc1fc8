// Writes RGB pictures as PNG files for the test artifacts a person looks at.
// Rows are stored as differences from the row above and compressed with
// runs only (fixed Huffman codes, distance 1): a board's flat bands and
// repeated rows shrink well, and the writer stays small.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace png_image {

inline uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0)
{
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Bits are packed from the low end of each byte, as deflate wants.
struct BitWriter {
    std::vector<uint8_t> bytes;
    uint32_t buffer = 0;
    int count = 0;

    void bits(uint32_t value, int n)
    {
        buffer |= value << count;
        count += n;
        while (count >= 8) {
            bytes.push_back((uint8_t)buffer);
            buffer >>= 8;
            count -= 8;
        }
    }
    // Huffman codes go most significant bit first.
    void code(uint32_t value, int n)
    {
        uint32_t reversed = 0;
        for (int i = 0; i < n; ++i) reversed |= ((value >> i) & 1u) << (n - 1 - i);
        bits(reversed, n);
    }
    void flush()
    {
        if (count > 0) bytes.push_back((uint8_t)buffer);
        buffer = 0;
        count = 0;
    }
};

inline void literalOrLength(BitWriter& out, int symbol)
{
    if (symbol < 144) out.code(0x30 + symbol, 8);
    else if (symbol < 256) out.code(0x190 + symbol - 144, 9);
    else if (symbol < 280) out.code(symbol - 256, 7);
    else out.code(0xC0 + symbol - 280, 8);
}

inline void runOfLength(BitWriter& out, int length)
{
    static const int base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    int i = 28;
    while (base[i] > length) --i;
    literalOrLength(out, 257 + i);
    out.bits(length - base[i], extra[i]);
    out.code(0, 5);  // distance 1
}

inline std::vector<uint8_t> zlibCompress(const std::vector<uint8_t>& data)
{
    BitWriter out;
    out.bytes.push_back(0x78);
    out.bytes.push_back(0x01);
    out.bits(1, 1);  // last block
    out.bits(1, 2);  // fixed codes
    size_t i = 0;
    while (i < data.size()) {
        size_t run = 0;
        if (i > 0)
            while (run < 258 && i + run < data.size() && data[i + run] == data[i - 1]) ++run;
        if (run >= 3) {
            runOfLength(out, (int)run);
            i += run;
        } else {
            literalOrLength(out, data[i]);
            ++i;
        }
    }
    literalOrLength(out, 256);
    out.flush();
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    const uint32_t adler = (b << 16) | a;
    for (int shift = 24; shift >= 0; shift -= 8) out.bytes.push_back((uint8_t)(adler >> shift));
    return out.bytes;
}

inline void chunk(std::string& file, const char* type, const std::vector<uint8_t>& body)
{
    const uint32_t size = (uint32_t)body.size();
    for (int shift = 24; shift >= 0; shift -= 8) file += (char)(size >> shift);
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    file.append((const char*)typed.data(), typed.size());
    const uint32_t crc = crc32(typed.data(), typed.size());
    for (int shift = 24; shift >= 0; shift -= 8) file += (char)(crc >> shift);
}

// rgb: width * height pixels, 3 bytes each (red, green, blue), top row first.
inline bool writePng(const char* path, int width, int height, const std::vector<uint8_t>& rgb)
{
    const size_t stride = (size_t)width * 3;
    std::vector<uint8_t> filtered;
    filtered.reserve((stride + 1) * height);
    for (int y = 0; y < height; ++y) {
        filtered.push_back(2);  // "up": difference from the row above
        for (size_t x = 0; x < stride; ++x) {
            const uint8_t above = y > 0 ? rgb[(y - 1) * stride + x] : 0;
            filtered.push_back((uint8_t)(rgb[y * stride + x] - above));
        }
    }
    std::vector<uint8_t> header;
    for (uint32_t v : {(uint32_t)width, (uint32_t)height})
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back((uint8_t)(v >> shift));
    for (uint8_t v : {8, 2, 0, 0, 0}) header.push_back(v);  // 8-bit RGB, no interlace

    std::string file("\x89PNG\r\n\x1a\n", 8);
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", zlibCompress(filtered));
    chunk(file, "IEND", {});
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace png_image
