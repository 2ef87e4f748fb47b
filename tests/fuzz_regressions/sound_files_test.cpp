// Damaged WAV files: loaded as far as they go, without huge allocations or
// undefined behaviour.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "allocations.h"
#include "feed_test.h"
#include "platform/kit.h"
#include "support/process_io.h"

static std::string le32(uint32_t v)
{
    return std::string{(char)v, (char)(v >> 8), (char)(v >> 16), (char)(v >> 24)};
}

static std::string le16(uint16_t v) { return std::string{(char)v, (char)(v >> 8)}; }

// A PCM WAV whose data chunk claims data_length bytes and holds `data`.
static std::string wav_file(int channels, uint32_t rate, int bits, uint32_t data_length,
                            const std::string& data)
{
    int block = channels * bits / 8;
    std::string fmt = le16(1) + le16((uint16_t)channels) + le32(rate) + le32(rate * block) +
                      le16((uint16_t)block) + le16((uint16_t)bits);
    std::string body = "WAVEfmt " + le32(16) + fmt + "data" + le32(data_length) + data;
    return "RIFF" + le32((uint32_t)body.size()) + body;
}

static std::string stereo_wav(uint32_t data_length, const std::string& data)
{
    return wav_file(2, 44100, 16, data_length, data);
}

// ... while the feed reads the file.
static std::optional<size_t> largest_allocation_feeding(const std::string& file)
{
    return largest_allocation_while([&file] { feed_bytes(feed_wav, file); });
}

static int load_wav_file(const char* name, const std::string& file)
{
    FILE* f = fopen(name, "wb");
    fwrite(file.data(), 1, file.size(), f);
    fclose(f);
    return KitLoadSound(name, 1, 0);
}

// Found by fuzz_wav: a data chunk claiming 3.6 GB in a file of a few hundred
// bytes made the loader ask for 3.6 GB before reading; the same again in a
// file without its RIFF header (SDL reads those from "WAVE" on). The chunk is
// now cut to the bytes the file holds, and those play.
TEST_F(FeedTest, WavChunkLongerThanItsFileLoadsWhatIsThere)
{
    std::string samples;
    for (int i = 0; i < 64; i++) samples += std::string{(char)(i * 3), (char)(i - 32)};
    std::string with_riff = stereo_wav(0xd80004b0u, samples);
    std::string without_riff = with_riff.substr(8);  // from "WAVE" on

    for (const std::string& file : {with_riff, without_riff}) {
        EXPECT_TRUE(no_large_allocation(largest_allocation_feeding(file))) << file.substr(0, 4);

        int sound = load_wav_file("cut.wav", file);
        ASSERT_GT(sound, 0) << file.substr(0, 4);
        EXPECT_EQ(KitPlaySound(sound, KIT_PLAY_NORMAL, 1), 0);
        EXPECT_EQ(KitIsSoundPlaying(sound), 1);
        KitDeleteSound(sound);
    }
    if (!allocations_measured()) GTEST_SKIP() << allocations_unmeasured;
}

// Found by fuzz_wav: 5 KB of 8-bit samples at 1 Hz grow 700000-fold at the
// mixer's rate; the loader asked for 3.6 GB (past SDL's int lengths for a
// slightly longer file). Such a file is refused; ordinary rates still load.
TEST_F(FeedTest, WavAtAFewHertzIsRefusedWithoutAHugeAllocation)
{
    std::string samples;
    for (int i = 0; i < 5120; i++) samples += (char)(i * 7);
    std::string file = wav_file(1, 1, 8, 5120, samples);

    EXPECT_TRUE(no_large_allocation(largest_allocation_feeding(file)));
    EXPECT_EQ(load_wav_file("slow.wav", file), -1);

    int sound = load_wav_file("ok.wav", wav_file(1, 8000, 8, 5120, samples));
    EXPECT_GT(sound, 0);
    KitDeleteSound(sound);
    if (!allocations_measured()) GTEST_SKIP() << allocations_unmeasured;
}

// Found in play: a 2.5 GB WAV was read whole before its size was refused
// (2.65 GB at the peak). A file larger than any effect may be is refused
// from its size, before anything is read; one at the limit is still read.
TEST_F(FeedTest, WavLargerThanAnyEffectIsRefusedUnread)
{
    const uint32_t header = (uint32_t)stereo_wav(0, "").size();
    const bool bytes_told = process_bytes_read() != 0;
    for (uint64_t size : {(uint64_t)KIT_WAV_MAX_BYTES, (uint64_t)KIT_WAV_MAX_BYTES + 1}) {
        bool larger = size > KIT_WAV_MAX_BYTES;
        SCOPED_TRACE(larger ? "a byte more than the limit" : "at the limit");
        std::string head = stereo_wav((uint32_t)(size - header), "");
        FILE* f = fopen("big.wav", "wb");
        ASSERT_NE(f, nullptr);
        fwrite(head.data(), 1, head.size(), f);
        ASSERT_EQ(ftruncate(fileno(f), (off_t)size), 0);  // sparse: no disk used
        fclose(f);
        int sound = 0;
        uint64_t before = process_bytes_read();
        std::optional<size_t> largest = largest_allocation_while(
            [&sound] { sound = KitLoadSound("big.wav", 1, 0); });
        uint64_t read = process_bytes_read() - before;
        if (larger) {
            EXPECT_EQ(sound, -1);
            EXPECT_TRUE(no_large_allocation(largest));
            if (bytes_told) {
                EXPECT_LT(read, 4096u) << "the refused file was read";
            }
        } else {
            EXPECT_GT(sound, 0);
            KitDeleteSound(sound);
        }
    }
    if (!bytes_told)
        GTEST_SKIP() << "/proc/self/io does not tell the bytes read here: "
                        "that the refused file went unread was not checked";
    if (!allocations_measured()) GTEST_SKIP() << allocations_unmeasured;
}

// Found by fuzz_wav: an empty data chunk comes back without a sample buffer,
// which was copied from all the same (a null source: undefined behaviour).
TEST_F(FeedTest, WavWithAnEmptyDataChunkIsASilentSound)
{
    feed_bytes(feed_wav, stereo_wav(0, ""));

    int sound = load_wav_file("empty.wav", stereo_wav(0, ""));
    if (sound > 0) {
        KitPlaySound(sound, KIT_PLAY_NORMAL, 1);
        int16_t out[64 * 2];
        KitTestMix(out, 64);
        EXPECT_EQ(KitIsSoundPlaying(sound), 0);
        KitDeleteSound(sound);
    }
}
