/*
 * Computes MD5 step by step. Update gathers input into 64-byte blocks in buffer_ and passes each
 * full block to Transform, which folds it into state_. Finish adds the padding and bit length
 * through Update, so the last block is transformed as well, and then reads the digest out of
 * state_. length_ counts every byte given, padding included, and sets where the next byte lands in
 * buffer_.
 */
#include "oscar/md5.h"

#include <cstring>

namespace protocol::oscar {

namespace {

// Shift amounts of the four rounds, sixteen steps each.
constexpr std::uint32_t kShifts[64] = {
    7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
    14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
    4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21,
};

// floor(abs(sin(i + 1)) * 2^32), the additive constants of the 64 steps.
constexpr std::uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

std::uint32_t RotateLeft(std::uint32_t value, std::uint32_t bits) {
    // Called only with the shift amounts 4 to 23 from kShifts; a shift of 0 would make the right
    // shift 32 bits wide.
    return (value << bits) | (value >> (32 - bits));
}

}  // namespace

Md5::Md5() : state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476} {}

void Md5::Transform(const std::uint8_t* block) {
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i) {
        // Each 32-bit word is read little-endian from four bytes of the block.
        words[i] = block[i * 4] | (std::uint32_t{block[i * 4 + 1]} << 8) |
                   (std::uint32_t{block[i * 4 + 2]} << 16) |
                   (std::uint32_t{block[i * 4 + 3]} << 24);
    }
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (std::uint32_t step = 0; step < 64; ++step) {
        std::uint32_t mix = 0;
        std::uint32_t word = 0;
        if (step < 16) {
            mix = (b & c) | (~b & d);
            word = step;
        } else if (step < 32) {
            mix = (d & b) | (~d & c);
            word = (5 * step + 1) % 16;
        } else if (step < 48) {
            mix = b ^ c ^ d;
            word = (3 * step + 5) % 16;
        } else {
            mix = c ^ (b | ~d);
            word = (7 * step) % 16;
        }
        // Each step rotates the four registers: the old d becomes a, and only b takes the newly
        // mixed value.
        const std::uint32_t rotated = d;
        d = c;
        c = b;
        b = b + RotateLeft(a + mix + kSines[step] + words[word], kShifts[step]);
        a = rotated;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

Md5& Md5::Update(Bytes bytes) {
    // `used` is how many bytes of a partial block buffer_ already holds from earlier calls.
    std::size_t used = length_ % 64;
    length_ += bytes.size();
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        const std::size_t take = std::min(bytes.size() - offset, 64 - used);
        std::memcpy(buffer_.data() + used, bytes.data() + offset, take);
        used += take;
        offset += take;
        if (used == 64) {
            Transform(buffer_.data());
            used = 0;
        }
    }
    return *this;
}

Md5Digest Md5::Finish() {
    // The bit count is taken before padding, because padding goes through Update and grows
    // length_. For 3 bytes this gives 24 bits; 0x80 then makes 4 bytes, 52 zeros make 56, and the
    // 8 length bytes make 64, one full block.
    const std::uint64_t bits = length_ * 8;
    const std::uint8_t one = 0x80;
    Update({&one, 1});
    const std::uint8_t zero = 0;
    while (length_ % 64 != 56) {
        Update({&zero, 1});
    }
    std::uint8_t lengthBytes[8];
    for (int i = 0; i < 8; ++i) {
        lengthBytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    Update(lengthBytes);
    Md5Digest digest;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Each state word goes out least significant byte first.
            digest[static_cast<std::size_t>(i * 4 + j)] =
                static_cast<std::uint8_t>(state_[static_cast<std::size_t>(i)] >> (8 * j));
        }
    }
    return digest;
}

Md5Digest Md5Of(Bytes bytes) {
    return Md5().Update(bytes).Finish();
}

}  // namespace protocol::oscar
