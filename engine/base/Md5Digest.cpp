/*
 * Computes an MD5 digest over input of any length in 64-byte blocks. update() gathers bytes in
 * buffer_ and runs transform() on each block that fills, which folds it into state_; finalize()
 * sends its padding down the same path and then writes state_ out as the digest. How full buffer_
 * is gets derived from bitCount_, so the two must change together. Once finalized, the object
 * takes no input until reset().
 */
#include "base/Md5Digest.h"

#include <algorithm>
#include <cstring>

namespace {

// Per-round shift amounts and the sine-derived constants of RFC 1321.
constexpr uint32_t shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

constexpr uint32_t sines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// The bit count must lie from 1 to 31, since 0 would shift a 32-bit value by 32, which is
// undefined.
constexpr uint32_t rotateLeft(uint32_t value, uint32_t bits) { return (value << bits) | (value >> (32 - bits)); }

// Building the word by shifts gives the same result on hosts of either byte order, and the bytes
// need no alignment.
uint32_t readLittleEndian32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void writeLittleEndian32(uint32_t value, uint8_t* bytes) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

void Md5Digest::reset() {
    finalized_ = false;
    std::memset(buffer_, 0, sizeof(buffer_));
    bitCount_[0] = bitCount_[1] = 0;
    state_[0] = 0x67452301;
    state_[1] = 0xefcdab89;
    state_[2] = 0x98badcfe;
    state_[3] = 0x10325476;
    std::memset(digest_, 0, sizeof(digest_));
}

void Md5Digest::update(const uint8_t* bytes, size_t length) {
    if (finalized_) return;
    // After 70 bytes the count is 560 bits; 560 >> 3 is 70, and 70 & 63 leaves 6 bytes waiting in
    // the buffer.
    size_t buffered = (bitCount_[0] >> 3) & 63;
    // The 64-bit sum carries from the low half into the high one.
    const uint64_t bits =
        (static_cast<uint64_t>(bitCount_[1]) << 32 | bitCount_[0]) + (static_cast<uint64_t>(length) << 3);
    bitCount_[0] = static_cast<uint32_t>(bits);
    bitCount_[1] = static_cast<uint32_t>(bits >> 32);
    while (length > 0) {
        const size_t taken = std::min(length, sizeof(buffer_) - buffered);
        std::memcpy(buffer_ + buffered, bytes, taken);
        buffered += taken;
        bytes += taken;
        length -= taken;
        if (buffered == sizeof(buffer_)) {
            transform(buffer_);
            buffered = 0;
        }
    }
}

void Md5Digest::update(const std::string& text) {
    update(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void Md5Digest::finalize() {
    if (finalized_) return;
    uint8_t length[8];
    // The length is saved before padding, because the update() calls below add to bitCount_ too.
    writeLittleEndian32(bitCount_[0], length);
    writeLittleEndian32(bitCount_[1], length + 4);
    // A one bit, zeros up to 56 bytes into a block, then the length.
    static const uint8_t padding[64] = {0x80};
    const size_t buffered = (bitCount_[0] >> 3) & 63;
    // With 3 bytes buffered, 53 more reach 56. With 60 the length no longer fits, so 60 more fill
    // this block and 56 bytes of the next.
    update(padding, buffered < 56 ? 56 - buffered : 120 - buffered);
    // These 8 bytes complete the block, so the last transform() runs here, before state_ is read.
    update(length, sizeof(length));
    for (int i = 0; i < 4; ++i) writeLittleEndian32(state_[i], digest_ + 4 * i);
    std::memset(buffer_, 0, sizeof(buffer_));
    bitCount_[0] = bitCount_[1] = 0;
    // Set only now, since update() would otherwise ignore the padding.
    finalized_ = true;
}

std::string Md5Digest::hexDigest() const {
    if (!finalized_) return std::string();
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : digest_) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

std::string Md5Digest::hexOf(const std::string& text) {
    Md5Digest digest;
    digest.update(text);
    digest.finalize();
    return digest.hexDigest();
}

void Md5Digest::transform(const uint8_t* block) {
    uint32_t words[16];
    for (int i = 0; i < 16; ++i) words[i] = readLittleEndian32(block + 4 * i);
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (int step = 0; step < 64; ++step) {
        const int round = step / 16;
        uint32_t mixed;
        int word;
        switch (round) {
        case 0:
            mixed = (b & c) | (~b & d);
            word = step;
            break;
        case 1:
            mixed = (d & b) | (~d & c);
            // From here on the rounds read the sixteen words in another order, each word once:
            // step 16 takes word 81 % 16 = 1, step 17 word 86 % 16 = 6.
            word = (5 * step + 1) % 16;
            break;
        case 2:
            mixed = b ^ c ^ d;
            word = (3 * step + 5) % 16;
            break;
        default:
            mixed = c ^ (b | ~d);
            word = (7 * step) % 16;
            break;
        }
        const uint32_t rotated = rotateLeft(a + mixed + sines[step] + words[word], shifts[round][step % 4]);
        // The values change roles each step; b must be copied to c before it takes in the rotated
        // sum.
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    // Adding to the old state instead of replacing it makes each block's result depend on the
    // blocks before it.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}
