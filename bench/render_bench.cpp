// Render benchmark: one fixed scene of 2000 mixed sprites (32-96 px; plain,
// alpha, additive, rotated and scaled, quads) drawn into the 640x480
// picture by the kit's rasteriser, and the same draw list through SDL's
// software renderer on a surface for comparison. After the benchmarks it
// prints "render speedup vs SDL software: X.XX" (SDL's median time over ours).
// SDL's median processor time is the yardstick of the play benchmarks'
// figures (bench_report.h).
//
// This file also holds the benchmark program's main(); other bench files
// only register their benchmarks.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "platform/kit.h"

namespace {

enum { PLAIN, ALPHA, ADDITIVE, ROTATED, QUAD };

struct BenchSprite {
    int kind;
    int image;                  // index into the image set
    int x, y;                   // top-left (plain, blended) or centre (rotated)
    double scale, angle;
    int strength;
    int qx[4], qy[4];           // quad corners: top-left, top-right, bottom-right, bottom-left
};

struct BenchImage {
    int w, h;
    std::vector<uint32_t> pixels;   // 0xAARRGGBB, magenta outside the shape
    int kit;                        // kit handle
    SDL_Texture* sdl;
};

std::vector<BenchImage> images;
std::vector<BenchSprite> scene;
SDL_Surface* sdl_surface;
SDL_Renderer* sdl_renderer;

uint32_t bench_rand_state = 12345;
int bench_rand(int n) {
    bench_rand_state = bench_rand_state * 214013u + 2531011u;
    return (int)((bench_rand_state >> 16) & 0x7fff) % n;
}

// A rounded sprite with a gradient, transparent (magenta) outside it.
BenchImage make_bench_image(int w, int h, int seed) {
    BenchImage im{w, h, std::vector<uint32_t>((size_t)w * h), 0, nullptr};
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            int dx = 2 * x + 1 - w, dy = 2 * y + 1 - h;
            bool inside = (int64_t)dx * dx * h * h + (int64_t)dy * dy * w * w <= (int64_t)w * w * h * h;
            uint32_t r = (uint32_t)(x * 255 / w), g = (uint32_t)(y * 255 / h), b = (uint32_t)(seed * 40 & 255);
            im.pixels[(size_t)y * w + x] = inside ? 0xff000000u | r << 16 | g << 8 | b : 0xffff00ffu;
        }
    return im;
}

void build_scene() {
    static const int sizes[6][2] = {{32, 32}, {48, 40}, {64, 64}, {72, 56}, {80, 80}, {96, 96}};
    for (int i = 0; i < 6; i++) images.push_back(make_bench_image(sizes[i][0], sizes[i][1], i));
    for (int i = 0; i < 2000; i++) {
        BenchSprite s{};
        int k = bench_rand(10);
        s.kind = k < 3 ? PLAIN : k < 5 ? ALPHA : k < 7 ? ADDITIVE : k < 9 ? ROTATED : QUAD;
        s.image = bench_rand(6);
        const BenchImage& im = images[(size_t)s.image];
        s.x = bench_rand(640 - im.w / 2) - im.w / 4;
        s.y = bench_rand(480 - im.h / 2) - im.h / 4;
        s.strength = 64 + bench_rand(192);
        s.scale = 0.75 + bench_rand(76) / 100.0;
        s.angle = bench_rand(1024) * 0.006135;
        if (s.kind == ROTATED) {
            s.x += im.w / 2;
            s.y += im.h / 2;
        }
        if (s.kind == QUAD) {  // a sheared, slightly tapered quad
            int w = im.w, h = im.h, sh = bench_rand(24) - 12;
            int cx[4] = {0, w, w + sh, sh}, cy[4] = {0, bench_rand(8), h, h - bench_rand(8)};
            for (int c = 0; c < 4; c++) {
                s.qx[c] = s.x + cx[c];
                s.qy[c] = s.y + cy[c];
            }
        }
        scene.push_back(s);
    }
}

void draw_scene_kit() {
    KitClearDrawScreen();
    for (const BenchSprite& s : scene) {
        int h = images[(size_t)s.image].kit;
        switch (s.kind) {
            case PLAIN:
                KitDrawImage(s.x, s.y, h, 1);
                break;
            case ALPHA:
            case ADDITIVE:
                KitSetBlendMode(s.kind == ALPHA ? KIT_BLEND_ALPHA : KIT_BLEND_ADD, s.strength);
                KitDrawImage(s.x, s.y, h, 1);
                KitSetBlendMode(KIT_BLEND_NONE, 255);
                break;
            case ROTATED:
                KitDrawImageRotated(s.x, s.y, s.scale, s.angle, h, 1, s.strength & 1);
                break;
            case QUAD:
                KitDrawImageQuad(s.qx[0], s.qy[0], s.qx[1], s.qy[1], s.qx[2], s.qy[2], s.qx[3],
                                 s.qy[3], h, 1);
                break;
        }
    }
}

void draw_scene_sdl() {
    SDL_SetRenderDrawColor(sdl_renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl_renderer);
    for (const BenchSprite& s : scene) {
        const BenchImage& im = images[(size_t)s.image];
        SDL_Texture* t = im.sdl;
        SDL_SetTextureBlendMode(t, s.kind == ADDITIVE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(t, s.kind == ALPHA || s.kind == ADDITIVE ? (Uint8)s.strength : 255);
        if (s.kind == ROTATED) {
            int w = (int)(im.w * s.scale), h = (int)(im.h * s.scale);
            SDL_Rect dst = {s.x - w / 2, s.y - h / 2, w, h};
            SDL_RenderCopyEx(sdl_renderer, t, nullptr, &dst, s.angle * 180.0 / M_PI, nullptr,
                             (s.strength & 1) ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        } else if (s.kind == QUAD) {
            SDL_Vertex v[4];
            static const float tu[4] = {0, 1, 1, 0}, tv[4] = {0, 0, 1, 1};
            for (int c = 0; c < 4; c++) {
                v[c].position = {(float)s.qx[c], (float)s.qy[c]};
                v[c].color = {255, 255, 255, 255};
                v[c].tex_coord = {tu[c], tv[c]};
            }
            static const int index[6] = {0, 1, 3, 1, 2, 3};
            SDL_RenderGeometry(sdl_renderer, t, v, 4, index, 6);
        } else {
            SDL_Rect dst = {s.x, s.y, im.w, im.h};
            SDL_RenderCopy(sdl_renderer, t, nullptr, &dst);
        }
    }
    SDL_RenderFlush(sdl_renderer);
}

bool setup() {
    KitSetHeadless(1);
    if (KitInit() != 0 || KitSetScreenMode(640, 480, 32, 60) != 0) return false;
    KitSetTransColor(255, 0, 255);
    build_scene();
    sdl_surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl_renderer = sdl_surface ? SDL_CreateSoftwareRenderer(sdl_surface) : nullptr;
    if (!sdl_renderer) return false;
    for (BenchImage& im : images) {
        im.kit = KitCreateImageFromPixels(im.pixels.data(), im.w, im.h, im.w);
        // the same transparency for SDL: magenta becomes alpha 0
        std::vector<uint32_t> px = im.pixels;
        for (uint32_t& p : px)
            if ((p & 0xffffff) == 0xff00ff) p = 0;
        im.sdl = SDL_CreateTexture(sdl_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                   im.w, im.h);
        if (im.kit <= 0 || !im.sdl) return false;
        SDL_UpdateTexture(im.sdl, nullptr, px.data(), im.w * 4);
    }
    return true;
}

void BM_RenderKit(benchmark::State& state) {
    for (auto _ : state) {
        draw_scene_kit();
        benchmark::ClobberMemory();
    }
}

void BM_RenderSdlSoftware(benchmark::State& state) {
    for (auto _ : state) {
        draw_scene_sdl();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_RenderKit)->Unit(benchmark::kMillisecond)->Repetitions(5)->MinTime(0.3);
BENCHMARK(BM_RenderSdlSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->MinTime(0.3);

// Passes everything to the console and keeps the median time of each run,
// and its median processor time.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians, cpu_medians;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                medians[r.run_name.function_name] = r.GetAdjustedRealTime();
                cpu_medians[r.run_name.function_name] = r.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!setup()) {
        fprintf(stderr, "render bench: setup failed\n");
        return 1;
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ours = reporter.medians.find("BM_RenderKit");
    auto sdl = reporter.medians.find("BM_RenderSdlSoftware");
    if (ours != reporter.medians.end() && sdl != reporter.medians.end() && ours->second > 0)
        printf("render speedup vs SDL software: %.2f\n", sdl->second / ours->second);
    // The play figures are processor times: so is the yardstick.
    double yardstick_ms = sdl != reporter.medians.end() ? reporter.cpu_medians[sdl->first] : 0;
    print_worst_case_draw_report(yardstick_ms);
    print_play_report(yardstick_ms);
    benchmark::Shutdown();
    KitEnd();
    return 0;
}
