// Damaged Ogg Vorbis tracks: refused, or ended at the damage; the game goes on.
#include <ogg/ogg.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <cstring>
#include <string>

#include "feed_test.h"
#include "platform/kit.h"
#include "support/process_io.h"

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

// Plays the tone's track once: all of it (100 ms at 44100 Hz) comes out,
// then it ends.
static void expect_whole_tone_plays(int sound)
{
    static int16_t out[4410 * 2];
    KitPlaySound(sound, KIT_PLAY_BACK, 1);
    KitTestMix(out, 4000);
    int loudest = 0;
    for (int16_t v : out) loudest = std::max(loudest, abs(v));
    EXPECT_GT(loudest, 8000);
    KitTestMix(out, 4410);
    EXPECT_EQ(KitIsSoundPlaying(sound), 0);
}

// Found in play: each track grown to 1 GB by zeros after its stream froze
// the title for as long as anyone waited, inside the Ogg opener (which
// looks for the last page backwards, at a cost of the tail's length
// squared: 16 MB took seconds). A track with a long tail opens at once and
// plays as it did, the file read once through (the look for its last page,
// back from the end) and the stream's few pages; a file larger than any
// track is refused from its size, unread; a tail of page headers that fail
// their check, which would lead the opener's search astray all the same, is
// refused after a bounded read (the open's 32 MB).
TEST_F(FeedTest, OggWithALongTailAfterItsStreamOpensAtOnceOrIsRefused)
{
    std::string fake_pages;
    for (int i = 0; i < 4096; i++) {
        std::string page(4096, '\0');
        memcpy(&page[0], "OggS", 4);  // version 0, no segments, a CRC that fails
        page[14] = (char)i;           // and another stream's serial number
        fake_pages += page;
    }
    // The look for the last page reads the file once, back from its end in
    // steps of 64 KiB, each with a buffer's 4 KiB more: a sixteenth over its
    // size. Bounds of an eighth over it leave room for the stream's pages.
    constexpr uint64_t MB = 1 << 20;
    struct Case {
        const char* tail;
        std::string bytes;  // written after the stream
        off_t size;         // the file's size, grown with zeros (no disk used)
        bool opens;
        uint64_t most_read;  // bytes the load may read
    } cases[] = {
        {"16 MB of zeros", "", 16 << 20, true, 18 * MB},
        {"zeros up to the largest size", "", KIT_OGG_MAX_BYTES, true, KIT_OGG_MAX_BYTES / 8 * 9},
        {"zeros to 1 GB", "", (off_t)1 << 30, false, 64 << 10},  // refused from its size
        // the open's 32 MB, and the look for the last page, found at the end
        {"16 MB of failing page headers", fake_pages, 0, false, 33 * MB},
    };
    const bool bytes_told = process_bytes_read() != 0;
    std::string tone = tone_ogg();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        write_text_file("long.ogg", tone + c.bytes);
        if (c.size) {
            ASSERT_EQ(truncate("long.ogg", c.size), 0);
        }
        alarm(60);  // a reader that scans for minutes ends the test instead of hanging it
        uint64_t before = process_bytes_read();
        int sound = KitLoadSound("long.ogg", 1, 0);
        uint64_t read = process_bytes_read() - before;
        alarm(0);
        if (bytes_told) {
            EXPECT_LE(read, c.most_read) << "the load read " << read << " bytes";
        }
        EXPECT_EQ(sound > 0, c.opens);
        if (sound <= 0) continue;
        expect_whole_tone_plays(sound);
        KitDeleteSound(sound);
    }
    if (!bytes_told)
        GTEST_SKIP() << "/proc/self/io does not tell the bytes read here: "
                        "what each load read went unchecked";
}

static std::string ogg_le32(uint32_t v)
{
    std::string out(4, '\0');
    for (int i = 0; i < 4; i++) out[i] = (char)(v >> (8 * i));
    return out;
}

// The tone again with its comment header carrying a tag of the given size
// (a cover picture, as taggers put it there), on pages of their own.
static std::string tone_with_comment_of(size_t tag_bytes)
{
    std::string in = tone_ogg(), out;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    memcpy(ogg_sync_buffer(&sync, (long)in.size()), in.data(), in.size());
    ogg_sync_wrote(&sync, (long)in.size());
    ogg_stream_state from, to;
    ogg_page page;
    ogg_packet packet;
    int packets = 0;
    auto put_pages = [&](int (*next)(ogg_stream_state*, ogg_page*)) {
        while (next(&to, &page)) {
            out.append((const char*)page.header, page.header_len);
            out.append((const char*)page.body, page.body_len);
        }
    };
    while (ogg_sync_pageout(&sync, &page) == 1) {
        if (packets == 0) {
            ogg_stream_init(&from, ogg_page_serialno(&page));
            ogg_stream_init(&to, ogg_page_serialno(&page));
        }
        ogg_stream_pagein(&from, &page);
        while (ogg_stream_packetout(&from, &packet) == 1) {
            if (++packets == 2) {
                // Packed by hand: libvorbis grows its packet 256 bytes at a time.
                std::string tag = "METADATA_BLOCK_PICTURE=" + std::string(tag_bytes, 'A');
                std::string comments = std::string("\x03vorbis", 7) + ogg_le32(0) + ogg_le32(1) +
                                       ogg_le32((uint32_t)tag.size()) + tag + '\x01';
                ogg_packet header = packet;
                header.packet = (unsigned char*)comments.data();
                header.bytes = (long)comments.size();
                ogg_stream_packetin(&to, &header);
            } else {
                ogg_stream_packetin(&to, &packet);
            }
            put_pages(packets <= 3 ? ogg_stream_flush : ogg_stream_pageout);
        }
    }
    put_pages(ogg_stream_flush);
    ogg_stream_clear(&from);
    ogg_stream_clear(&to);
    ogg_sync_clear(&sync);
    return out;
}

// Neither the end the decoder is shown nor what its open may read cut a
// real track short: one whose comments carry a 3 MB picture, and whose
// last page ends the file, opens and plays whole.
TEST_F(FeedTest, OggWithALargePictureAmongItsCommentsOpens)
{
    write_text_file("tagged.ogg", tone_with_comment_of(3 << 20));
    int sound = KitLoadSound("tagged.ogg", 1, 0);
    ASSERT_GT(sound, 0) << "the track was refused";
    expect_whole_tone_plays(sound);
    // Looped, it goes on pass after pass: what the passes read (the picture
    // again each time, some 40 MB in all) is not held to the open's limit.
    KitPlaySound(sound, KIT_PLAY_LOOP, 1);
    static int16_t out[4410 * 2];
    for (int pass = 0; pass < 13; pass++) KitTestMix(out, 4410);
    EXPECT_EQ(KitIsSoundPlaying(sound), 1) << "the looped track stopped after a few passes";
    KitDeleteSound(sound);
}
