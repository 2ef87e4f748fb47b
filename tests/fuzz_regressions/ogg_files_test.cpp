// Damaged Ogg Vorbis tracks: refused, or ended at the damage; the game goes on.
#include <unistd.h>

#include <cstring>
#include <string>

#include "feed_test.h"
#include "platform/kit.h"

// The platform tests' 100 ms mono tone, from which the saved inputs below
// are made again.
#include "platform/test_util.cpp"
#include "platform/tone_ogg.cpp"

// Mends the CRC of every whole page (polynomial 0x04c11db7, not reflected).
static std::string with_page_crcs_mended(std::string ogg)
{
    uint32_t table[256];
    for (uint32_t i = 0; i < 256; i++) {
        uint32_t c = i << 24;
        for (int k = 0; k < 8; k++) c = c & 0x80000000u ? c << 1 ^ 0x04c11db7u : c << 1;
        table[i] = c;
    }
    for (size_t pos = ogg.find("OggS"); pos != std::string::npos && pos + 27 <= ogg.size();
         pos = ogg.find("OggS", pos + 1)) {
        size_t segments = (uint8_t)ogg[pos + 26], page = 27 + segments;
        for (size_t i = 0; i < segments && pos + 27 + i < ogg.size(); i++)
            page += (uint8_t)ogg[pos + 27 + i];
        if (pos + page > ogg.size()) break;
        memset(&ogg[pos + 22], 0, 4);
        uint32_t crc = 0;
        for (size_t i = 0; i < page; i++)
            crc = crc << 8 ^ table[(crc >> 24 ^ (uint8_t)ogg[pos + i]) & 255];
        for (int i = 0; i < 4; i++) ogg[pos + 22 + i] = (char)(crc >> (8 * i));
    }
    return ogg;
}

static int load_ogg_file(const std::string& file)
{
    write_text_file("track.ogg", file);
    return KitLoadSound("track.ogg", 1, 0);
}

constexpr size_t CHANGED_SETUP_BYTE = 1077;  // 0x48 in the tone, 0x3f in the saved input
constexpr size_t RATE_FIELD = 40;            // the identification header's sample rate

static std::string tone_ogg() { return base64_decode(tone_ogg_base64); }

// Found by fuzz_ogg: the tone with one byte of its setup header changed (and
// the page's CRC mended). The decoder's setup fails; reading on after that
// error set libvorbis up again on the codebooks the failure left half made,
// and decoding with them divided by zero. The stream now ends at the first
// error that is not a hole.
static std::string broken_setup_ogg()
{
    std::string ogg = tone_ogg();
    ogg[CHANGED_SETUP_BYTE] = 0x3f;
    return with_page_crcs_mended(ogg);
}

TEST_F(FeedTest, OggWhoseDecoderSetupFailsEndsInsteadOfCrashing)
{
    std::string file = broken_setup_ogg();
    ASSERT_EQ(file.size(), 3590u);
    feed_bytes(feed_ogg, file);

    int sound = load_ogg_file(file);
    if (sound > 0) {
        KitPlaySound(sound, KIT_PLAY_LOOP, 1);
        static int16_t out[4096 * 2];
        for (int i = 0; i < 4; i++) KitTestMix(out, 4096);
        EXPECT_EQ(KitIsSoundPlaying(sound), 0);  // a looped track that cannot be read stops
        KitDeleteSound(sound);
    }
}

// Found by fuzz_ogg (a timeout): the same tone claiming a sample rate of
// 1040209442 Hz. The mixer takes rate / 44100 decoded frames per frame it
// plays, so a looped track decoded for minutes per mixed chunk. Such a rate
// is refused at load.
TEST_F(FeedTest, OggClaimingAHugeSampleRateIsRefused)
{
    std::string tone = tone_ogg();
    int sound = load_ogg_file(tone);
    ASSERT_GT(sound, 0);  // the tone itself plays
    KitDeleteSound(sound);

    std::string fast = tone;
    const uint32_t rate = 1040209442u;
    for (int i = 0; i < 4; i++) fast[RATE_FIELD + i] = (char)(rate >> (8 * i));
    fast = with_page_crcs_mended(fast);
    alarm(60);  // a reader that decodes for minutes ends the test instead of hanging it
    feed_bytes(feed_ogg, fast);
    EXPECT_EQ(load_ogg_file(fast), -1);
    alarm(0);
}
