// Damaged Ogg Vorbis tracks: refused, or ended at the damage; the game goes on.
#include <unistd.h>

#include <cstring>
#include <string>

#include "feed_test.h"
#include "platform/kit.h"

static std::string from_base64(const char* text)
{
    static const char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    uint32_t bits = 0;
    int count = 0;
    for (const char* p = text; *p && *p != '='; p++) {
        const char* d = strchr(digits, *p);
        if (!d) continue;
        bits = bits << 6 | (uint32_t)(d - digits);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += (char)(bits >> count & 255);
        }
    }
    return out;
}

// Found by fuzz_ogg: a 100 ms mono tone with one byte of its setup header
// changed (and the page's CRC mended). The decoder's setup fails; reading on
// after that error set libvorbis up again on the codebooks the failure left
// half made, and decoding with them divided by zero. The stream now ends at
// the first error that is not a hole.
static const char* const broken_setup_ogg =
    "T2dnUwACAAAAAAAAAAABAAAAAAAAAFqT844BHgF2b3JiaXMAAAAAASJWAAAAAAAAgD4AAAAAAACqAU9nZ1MAAAAAAAAAAAAA"
    "AQAAAAEAAADkzF1fDkT///////////////+aA3ZvcmJpczQAAABYaXBoLk9yZyBsaWJWb3JiaXMgSSAyMDIwMDcwNCAoUmVk"
    "dWNpbmcgRW52aXJvbm1lbnQpAAAAAAEFdm9yYmlzIkJDVgEACAAAgCAKGcaA0JBVAAAQAABCiEbGUKeUBJeChRBHxFCHkPNQ"
    "aukgeEphyZj0FGsQQgjfe8+99957IDRkFQAABABAGAUOYuAxCUIIoRjFCVGcKQhCCGE5CZZyHjoJQvcghBAu595y7r33HggN"
    "WQUAAAIAMAghhBBCCCGEEEIKKaUUUooppphiyjHHHHPMMcgggww66KSTTjKppJOOMsmoo9RaSi3FFFNsucVYa60159xrUMoY"
    "Y4wxxhhjjDHGGGOMMcYIQkNWAQAgAACEQQYZZBBCCCGFFFKKKaYcc8wxx4DQkFUAACAAgAAAAABHkRTJkRzJkSRJsiRL0iTP"
    "8izP8ixPEzVRU0VVdVXbtX3bl33bd3XZt33ZdnVZl2VZd21bl3VX13Vd13Vd13Vd13Vd13Vd13UgNGQVACABAKAjOY4jOY4j"
    "OZIjKZIChIasAgBkAAAEAOAojuI4kiM5lmNJlqRJmuVZnuVpniZqogeEhqwCAAABAAQAAAAAAKAoiuIojiNJlqVpmuepniiK"
    "pqqqommqqqqapmmapmmapmmapmmapmmapmmapmmapmmapmmapmmapmmaQGjIKgBAAgBAx3Ecx1Ecx3EcyZEkCQgNWQUAyAAA"
    "CADAUBRHkRzLsSTN0izP8jTRMz1XlE3d1FUbCA1ZBQAAAgAIAAAAAADA8RzP8RxP8iTP8hzP8SRP0jRN0zRN0zRN0zRN0zRN"
    "0zRN0zRN0zRN0zRN0zRN0zRN0zRN0zRN0zRN04DQkFUAAAIAACCIQoYxIDRkFQAABACAEKKRMdQpJcGlYCHEETHUIeQ8lFo6"
    "CJ5SWDImPcUahBDC995z7733HggNWQUAAAEAEEaBgxh4TIIQQihGcUIUZwqCEEJYToKlnIdOgtA9CCGEy7m3nHvvvQdCQ1YB"
    "AIAAAAxCCCGEEEIIIYSQQkophZRiiimmmHLMMccccwwyyCCDDjrppJNMKumko0wy6ii1llJLMcUUW24x1lprzTn3GpQyxhhj"
    "jDHGGGOMMcYYY4wxgtCQVQAACAAAYZBBBhmEEEJIIYWUYoopxxxzzDEgNGQVAAAIACAAAADAUSRFciRHciRJkizJkjTJszzL"
    "szzL00RN1FRRVV3Vdm3f9mXf9l1d9m1ftl1d1mVZ1l3b1mXd1XVd13Vd13Vd13Vd13Vd13UdCA1ZBQBIAADoSI7jSI7jP47k"
    "SIqkAKEhqwAAGQAAAQA4iqM4juRIjuVYkiVpkmZ5lmd5mqeJmugBoSGrAABAAAABAAAAAAAoiqI4iuNIkmVpmuZ5qieKoqmq"
    "qmiaqqqqpmmapmmapmmapmmapmmapmmapmmapmmapmmapmmapmmaJhAasgoAkAAA0HEcx3EUx3EcR3IkSQJCQ1YBADIAAAIA"
    "MBTFUSTHcixJszTLszxN9EzPFWVTN3XVBkJDVgEAgAAAAgAAAAAAcDzHczzHkzzJszzHczzJkzRN0zRN0zRN0zRN0zRN0zRN"
    "0zRN0zRN0zRN0zRN0zRN0zRN0zRN0zRN0zQgNGQlAAAEAIAgx7SDJAmEoILkGcQcxKQZhaCC5DoGJcXkIaegYuQ5yZhB5ILS"
    "RaYiCA1ZEQBEAQAAxiDGEHPIOSelkxQ556R0UhoIoaWOUmeptFpizCiV2lKtDYSOUkgto1RiLa121EqtJbYCAAACHAAAAiyE"
    "QkNWBABRAACEMUgppBRijDnIHESMMegYZIYxBiFzTkHHHIVUKgcddVBSwxhzjkGooINUOkeVg1BSR50AAIAABwCAAAuh0JAV"
    "AUCcAIBBkjTN0jTPszTP8zxRVFVPFFXVEj3T9ExTVT3TVFVTNWVXVE1ZtjzRND3TVFXPNFVVNFXZNU3VdT1VtWXTVXVZdFXd"
    "dm3Zt11ZFm5PVWVbVF1bN1VX1lVZtn1Xtm1fEkVVFVXVdT1VdV3VdXXbdF1d91RVdk3XlWXTdW3ZdWVbV2VZ+DVVlWXTdW3Z"
    "dF3ZdmVXt1VZ1m3RdX1dlWXhN2XZ92Vb131Zt5VhdF3bV2VZ901ZFn7ZloXd1XVfmERRVT1VlV1RVV3XdF1bV13XtjXVlF3T"
    "dW3ZVF1ZVmVZ911X1nVNVWXZlGXbNl1XllVZ9nVXlnVbdF1dN2VZ+FVX1nVXt41jtm1fGF1X901Z1n1VlnVf1nVhmHXb1zVV"
    "1X1Tdn3hdGVd2H3fGGZdF47PdX1flW3hWGXZ+HXhF5Zb14Xfc11fV23ZGFbZNobd941h9n3jWHXbGGZbN7q6Thh+YThu3ziq"
    "ti10dVtYXt026sZPuI3fqKmqr5uua/ymLPu6rNvCcPu+cnyu6/uqLBu/KtvCb+u6cuy+T/lc1xdWWRaG1ZaFYdZ1YdmFYana"
    "ujK8um8cr60rw+0Ljd9XhqptG8ur28Iw+7bw28JvHLuxMwYAAAw4AAAEmFAGCg1ZEQDECQBYJMnzLMsSRcuyRFE0RVUVRVFV"
    "LU0zTU3zTFPTPNM0TVN1RdNUXUvTTFPzNNPUPM00TdV0VdM0ZVM0Tdc1VdN2RVWVZdWVZVl1XV0WTdOVRdV0ZdNUXVl1XVdW"
    "XVeWJU0zTc3zTFPzPNM0VdOVTVN1XcvzVFPzRNP1RFFVVVNVXVNVZVfzPFP1RE81PVFUVdM1ZdVUVVk2VdOWTVOVZdNVbdlV"
    "ZVeWXdm2TVWVZVM1Xdl0Xdd2Xdd2XdkVdknTTFPzPNPUPE81TVN1XVNVXdnyPNX0RFFVNU80VVVVXdc0VVe2PM9UPVFUVU3U"
    "VNN0XVlWVVNWRdW0ZVVVddk0VVl2Zdm2XdV1ZVNVXdlUXVk2VVN2XVe2ubIqq55pyrKpqrZsqqrsyrZt667r6raomrJrmqps"
    "q6qqu7Jr674sy7Ysqqrrmq4qy6aqyrYsy7ouy7awq65r26bqyrory3RZtV3f9m266rq2r8qur7uybOuu7eqybtu+75mmLJuq"
    "KdumqsqyLLu2bcuyL4ym6dqmq9qyqbqy7bqursuybNuiacqyqbqubaqmLMuybPuyLNu26sq67Nqy7buuLNuybQu77Aqzr7qy"
    "rbuybQurq9q27Ns+W1d1VQAAwIADAECACWWg0JCVAEAUAABgDGOMQWiUcs45CI1SzjkHIXMOQgipZM5BCKGkzDkIpaSUOQeh"
    "lJRCCKWk1FoIoZSUWisAAKDAAQAgwAZNicUBCg1ZCQCkAgAYHEfTTNN1ZdkYFssSRVWVZds2hsWyRFFVZdm2hWMTRVWVZdvW"
    "dTRRVFVZtm3dV45TVWXZtn1dODJVVZZtW9d9I1WWbVvXhaGSKsu2beu+UUm2bV03huOoJNu27vu+cSzxhaGwLJXwlV84KoEA"
    "APAEBwCgAhtWRzgpGgssNGQlAJABAAAYpJRRSimjlFJKKcaUUowJAAAYcAAACDChDBQasiIAiAIAAJxzzjnnnHPOOeecc845"
    "55xzzjnnGGOMMcYYY4wxxhhjjDHGGGOMMcYYY4wxxhhjjDHGBADsRDgA7ERYCIWGrAQAwgEAAIQUgpJSKaWUEjnnpJRSSiml"
    "lMhBCKWUUkoppUTSSSmllFJKKaVxUEoppZRSSimhlFJKKaWUUkoJpZRSSimllFJKKaWUUkoppZRSSimllFJKKaWUUkoppZRS"
    "SimllFJKKaWUUkoppZRSSimllFJKKaWUUkoppZRSSimllFJKKaWUUkoppZRSSimllFJKAQAmDw4AUAk2zrCSdFY4GlxoyEoA"
    "IDcAAFCKOcYklJBKSCWEEErlGITOSQkptVZCCq2ECjponaOQUkutlZRKSZmEEEIooYRSWikltVIyCKGEUEoIIaVSSgmhZVBC"
    "CiWUlFJJLbRUSskghFBaCamV1FoKJZWUQSmphJJSKq21lEpKrYPSUimttdZKSiGVllIHpaSWUimltRZKa621TlIpLaTWUmut"
    "lVZKKZ2llEpJrbWWWmsppVZCKa200lopJbXWUmstldRaS62l1lJrraXWSiklpZZaa621lloqKbWUQimllZJCaqml1koqLYTQ"
    "UkmllVZaaymllEooJZWUWiqptZZSaKWF0kpJJaWWSioppdRSKqGUElIqoZXUUmuppZZKKi211FIrqZSWSkqpFAAAdOAAABBg"
    "RKWF2GnGlUfgiEKGCSgAABAEABiIkJlAoAAKDGQAwAFCghQAUFhgKF3oghAiSBdBFg9cOHHjiRtO6NAGABiIkJkAoRgiJGQD"
    "wARFhXQAsLjAKF3oghAiSBdBFg9cOHHjiRtO6NACAQAAAADAAQAfAAAHBhAR0VyGxgZHh8cHSIgIAAAAAAAAAAAAAACAT2dn"
    "UwAEnQgAAAAAAAABAAAAAgAAAIKRp/MGGBcXFxk6bnHuqCsA/Y0CRwCyDwcAABB5lkdq3v8GfnfJXusAksegGgEAAABQEgCQ"
    "Lu8vEQB+d8le6wCSx6AaAQAAAFBqAoC00VlHAX53yV5WAMkXoRoBAAAA0DIAKK93VRQAcnfu3qSgnP4GReAIQN9dAQAAYNZq"
    "4rmeADZX4exbigYGAM0cAejWtYBS6BhApV9U+1TX3tMEiXntFb3N6hWeVi+f2In5xE7M6hWeVq/woA5kQwI="
;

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
    FILE* f = fopen("track.ogg", "wb");
    fwrite(file.data(), 1, file.size(), f);
    fclose(f);
    return KitLoadSound("track.ogg", 1, 0);
}

constexpr size_t CHANGED_SETUP_BYTE = 1077;  // 0x48 in the tone, 0x3f in the saved input
constexpr size_t RATE_FIELD = 40;            // the identification header's sample rate

TEST_F(FeedTest, OggWhoseDecoderSetupFailsEndsInsteadOfCrashing)
{
    std::string file = from_base64(broken_setup_ogg);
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
    std::string tone = from_base64(broken_setup_ogg);
    tone[CHANGED_SETUP_BYTE] = 0x48;
    tone = with_page_crcs_mended(tone);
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
