/*
 * Decodes one sequence per turn: the lead byte gives the length and the first bits, each
 * continuation byte adds six more, and the value is accepted only after a range check. A failure
 * at any stage emits one replacement and moves on a single byte, so valid text after it is still
 * read.
 */
#include "engine/text/text_utf8.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the sequence that `lead` opens and the bits it contributes; 0 for an invalid lead.
int sequenceLength(unsigned char lead, char32_t& bits) {
    if (lead < 0x80) { bits = lead; return 1; }
    if ((lead & 0xE0) == 0xC0) { bits = lead & 0x1F; return 2; }
    if ((lead & 0xF0) == 0xE0) { bits = lead & 0x0F; return 3; }
    if ((lead & 0xF8) == 0xF0) { bits = lead & 0x07; return 4; }
    return 0;
}

// The table is indexed by length, 1 to 4. The bytes C0 80 decode to 0, below the 0x80 minimum for
// two bytes, and are rejected.
bool isWellFormed(char32_t cp, int length) {
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    return cp >= kSmallest[length] && cp <= 0x10FFFF && !surrogate;
}

}  // namespace

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        int length = sequenceLength(static_cast<unsigned char>(text[i]), cp);
        bool complete = length > 0 && i + length <= text.size();
        for (int k = 1; complete && k < length; ++k) {
            unsigned char byte = static_cast<unsigned char>(text[i + k]);
            complete = isContinuation(byte);
            // E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (byte & 0x3F);
        }
        if (complete && isWellFormed(cp, length)) {
            out.push_back(cp);
            i += length;
        } else {
            out.push_back(kReplacement);
            ++i;
        }
    }
    return out;
}

}  // namespace engine
