// The kit: window, drawing, sound, input, files and clock for the game.
//
// Everything the game reaches of the machine goes through these calls. The
// picture is drawn by our own software rasteriser into 640x480 XRGB buffers;
// SDL2 only opens the window, uploads the finished picture once per frame,
// stretches it (bilinear) to the window and presents it. Resources are ints:
// a handle > 0 is valid, -1 means a failed load or call. Deleting 0 or -1 is
// harmless. Colours are 0xAARRGGBB words from KitGetColor.
//
// Headless mode (KitSetHeadless(1) before KitInit) opens no window and no
// audio device, runs a virtual clock that moves only when KitWaitFrame asks,
// and takes its input from the KitTest... calls, so that tests can run the
// real frame loop fast and with the same result every run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

// ---------------------------------------------------------------- constants

enum {
    KIT_SCREEN_BACK = -2,       // KitSetDrawScreen: the back buffer

    KIT_BLEND_NONE = 0,         // KitSetBlendMode modes
    KIT_BLEND_ALPHA = 1,
    KIT_BLEND_ADD = 2,

    KIT_FILTER_NEAREST = 0,     // KitSetDrawFilter
    KIT_FILTER_BILINEAR = 1,

    KIT_PLAY_NORMAL = 0,        // KitPlaySound types (normal plays once too)
    KIT_PLAY_BACK = 1,          // once, in the background
    KIT_PLAY_LOOP = 3,          // looped until stopped

    KIT_PAD1 = 1,               // the first game pad

    KIT_MOUSE_LEFT = 1,         // KitGetMouseButtons bits
    KIT_MOUSE_RIGHT = 2,
    KIT_MOUSE_MIDDLE = 4,

    KIT_PAD_INPUT_DOWN = 1,     // KitGetPadInput bits; pad button n is bit n + 3
    KIT_PAD_INPUT_LEFT = 2,
    KIT_PAD_INPUT_RIGHT = 4,
    KIT_PAD_INPUT_UP = 8,

    KIT_IMAGE_BMP = 0,          // SaveDrawScreen file type

    KIT_PICTURE_W = 640,        // size of the picture and of the back buffer
    KIT_PICTURE_H = 480,

    // The largest picture an image file may declare, a side. The game's
    // largest sheets are the 1024 x 1024 background sheets (16 x 16 tiles of
    // 64), the widest 1408 (four frames of 352) and the tallest 1280 (four
    // frames of 320): 2048 a side (16 MB decoded at most) holds any of them
    // with room to spare. A file declaring more is refused from its header,
    // before anything is decoded or allocated for its picture.
    KIT_IMAGE_MAX_SIDE = 2048,

    // The largest image file (32 MB: a picture of the largest side, 8 bits
    // a channel with alpha, stored with no compression at all, takes 16.8 MB).
    // A larger one is refused from its size, before it is read.
    KIT_IMAGE_MAX_BYTES = 32 << 20,

    // The largest WAV file, and the largest effect decoded from one at the
    // mixer's rate (16 MB: 95 seconds of 16-bit stereo at 44100 Hz; the
    // game's effects last a few seconds at most). A larger
    // file is refused from its size, before it is read. A file at the bound
    // loads in a fraction of a second, so a request to end the game during
    // the loads is answered at once.
    KIT_WAV_MAX_BYTES = 16 << 20,

    // The largest Ogg Vorbis file (64 MB: about an hour of music at 128
    // kbit/s; the game's tracks last minutes). A larger one is refused from
    // its size, before it is read.
    KIT_OGG_MAX_BYTES = 64 << 20,

    // The most cell data an FMF map file may declare (32 MB: the game's map
    // of 400 x 100 cells takes 80 KB a layer of 16 bits, and a header counts
    // 255 layers at most, 20.4 MB). A larger one is refused from its header.
    KIT_MAP_MAX_BYTES = 32 << 20,

    // The largest file of numbers under option/: a setting, a record, the
    // screenshot counter or a save slot (4 KB: the longest, a slot, is one
    // line of 49 numbers, under 600 bytes). A larger one is refused from its
    // size, before it is read, as one that holds no number is.
    KIT_NUMBER_FILE_MAX_BYTES = 4 << 10,

    // The largest store file, option/store.dat (1 MB: its tables hold 528
    // lines of under 100 bytes, 53 KB). A larger one is refused from its
    // size, before it is read, and reads as empty, as a damaged one does.
    KIT_STORE_MAX_BYTES = 1 << 20,
};

// XInput button indices of KitXInputState::buttons
enum {
    KIT_XINPUT_DPAD_UP = 0,
    KIT_XINPUT_DPAD_DOWN = 1,
    KIT_XINPUT_DPAD_LEFT = 2,
    KIT_XINPUT_DPAD_RIGHT = 3,
    KIT_XINPUT_START = 4,
    KIT_XINPUT_BACK = 5,
    KIT_XINPUT_LEFT_THUMB = 6,
    KIT_XINPUT_RIGHT_THUMB = 7,
    KIT_XINPUT_LEFT_SHOULDER = 8,
    KIT_XINPUT_RIGHT_SHOULDER = 9,
    KIT_XINPUT_A = 12,
    KIT_XINPUT_B = 13,
    KIT_XINPUT_X = 14,
    KIT_XINPUT_Y = 15,
};

// Raw pad state in the DirectInput manner. pov: hundredths of a degree
// clockwise from up, -1 when centred. Axes -1000..1000.
struct KitDirectInputState {
    int32_t x, y, z;
    int32_t rx, ry, rz;
    int32_t pov[4];
    uint8_t buttons[32];        // 1 = down; button n of KitGetPadInput is [n-1]
};

// Pad state in the XInput manner. Triggers 0..255, thumbs -32768..32767.
struct KitXInputState {
    uint8_t buttons[16];        // 1 = down, indexed by KIT_XINPUT_*
    uint8_t left_trigger, right_trigger;
    int16_t thumb_lx, thumb_ly, thumb_rx, thumb_ry;
};

struct KitDateTime {
    int32_t year, month, day;   // month 1..12, day 1..31
    int32_t hour, minute, second;
};

// ---------------------------------------------------------------- lifecycle

// Starts the window, renderer, audio (silence when there is no device), pads
// and fonts. 0 on success; -1 when no display could be opened, in which case
// everything already started is shut down again and KitGetError says why.
// A video driver that shows nothing (SDL's offscreen and dummy drivers, its
// fallbacks when no display answers) counts as no display unless
// SDL_VIDEODRIVER names it. Full screen that the window manager does not
// grant (a bare X server has none) falls back to a window.
int KitInit();
const char* KitGetError();                    // one line: why KitInit failed, "" when it did not
// Shuts everything down and gives the end signals back (also when KitInit
// never ran or failed); 0.
int KitEnd();
// Catches SIGINT, SIGTERM and SIGHUP and unblocks them, but SIGHUP when it
// was ignored as under nohup: from then on each only asks the game to end.
// The program calls it first thing, before any thread is made (they inherit
// the unblocked mask); KitInit calls it when it has not been. Once caught,
// they stay caught until KitEnd, which gives back the actions and the
// blocking there were before. It also ignores SIGPIPE, for good: a message
// written to a stdout or stderr whose reader has gone (a closed pipe) is
// lost instead of ending the game before it has written its settings.
void KitCatchEndSignals();
// Opens each of descriptors 0, 1 and 2 that the program was started without
// on /dev/null (without /dev/null, on the root folder read-only, so that
// writes fail at once). The program calls it first of all: otherwise the
// first descriptor it opens later (the display connection, the sound
// device, a file being written) takes the free number, and the one-line
// messages written to stderr would go into that instead of nowhere.
void KitOpenStandardStreams();
// Writes one line on stderr, the formatted message and a line end, without
// ever waiting: one that cannot be written at once (a pipe or socket that is
// full, a terminal whose output is stopped, a closed stderr) is dropped.
void KitSay(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Pumps events; -1 once the window was closed or one of the end signals
// came (one that came before KitInit as well), else 0.
int KitProcessMessage();
// 1 once the game has been asked to end (as KitProcessMessage would report
// it, whether or not it has yet; an end signal counts before KitInit too),
// else 0. From then on the loaders read no more files: KitLoadImage,
// KitLoadImageTiles and KitLoadSound fail and KitFileOpen gives 0 at once,
// and a file being read is given up between pieces, so that a long load
// ends within moments of the request.
int KitEndRequested();
int ChangeWindowMode(int window);             // 1 window, 0 full screen; applied at KitInit/KitSetScreenMode
// Sets the screen size (1024x768 or 640x480) and recreates the screen:
// deletes every image, off-screen target and font, resets the draw target
// to the back buffer, the draw area to the whole picture, blending to none
// and brightness to 255. 0 on success, -1 on failure.
int KitSetScreenMode(int width, int height, int depth, int rate);
int KitScreenFlip();                          // uploads the back buffer and presents it
int KitSetWindowTitle(const char* title);
int KitSetWindowIconId(int id);               // remembers the icon id; the icon is drawn in code
int KitApplyWindowIcon();                     // gives the window its icon (the Win32 icon calls' job)
void* KitGetMainWindow();                     // the SDL_Window*, null before KitInit or headless
int KitEnableLogFile(int on);                 // the kit writes no log; accepted and ignored
int KitSetMouseVisible(int visible);
int KitSetMouseMayLeaveWindow(int may_leave); // 0 keeps the pointer inside the window

// ---------------------------------------------------------------- images and drawing

int KitSetTransColor(int r, int g, int b);    // colour made transparent at load (default magenta)
int KitLoadImage(const char* path, int not_used);
// Cuts a sheet into count tiles of w x h, numbered along rows then down,
// writing count handles into out. 0 on success, -1 when the file cannot be
// read (then out is filled with -1).
int KitLoadImageTiles(const char* path, int count, int columns, int rows, int w, int h,
                      int* out, int not_used);
int KitDeriveImage(int x, int y, int w, int h, int source);  // a rectangle of an image; -1 when out of it
int KitDeleteImage(int handle, int not_used);
int KitGetImageSize(int handle, int* w, int* h);

int KitMakeScreen(int w, int h, int use_alpha);    // off-screen target, also drawable as an image
int KitSetDrawScreen(int handle);             // KIT_SCREEN_BACK or a KitMakeScreen handle; resets the draw area
int KitSetDrawArea(int x1, int y1, int x2, int y2);  // clip rectangle, x2/y2 exclusive
int KitClearDrawScreen();                     // the whole current target to black
int KitSetBlendMode(int mode, int strength);  // KIT_BLEND_*, strength 0..255
int KitSetDrawBright(int r, int g, int b);    // multiplies drawn colours, 0..255 each
int KitSetDrawFilter(int mode);               // KIT_FILTER_*: sampling of stretched drawing
uint32_t KitGetColor(int r, int g, int b);

int KitDrawImage(int x, int y, int handle, int trans);  // top-left at (x, y)
// Centred at (x, y), scaled, rotated clockwise by angle radians; mirror
// flips the image horizontally before the rotation.
int KitDrawImageRotated(int x, int y, double scale, double angle, int handle, int trans,
                        int mirror);
// Onto the rectangle (x1, y1)-(x2, y2), x2/y2 exclusive. Drawn onto the back
// buffer from an off-screen target, this is the frame's stretch to the
// window: the picture becomes the back buffer's and (x1..x2, y1..y2), in
// screen coordinates (the KitSetScreenMode size), is where it is shown.
int KitDrawImageStretched(int x1, int y1, int x2, int y2, int handle, int trans);
// Corners: the image's top-left, top-right, bottom-right, bottom-left.
int KitDrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                     int handle, int trans);
int KitDrawBox(int x1, int y1, int x2, int y2, uint32_t color, int fill);  // x2/y2 exclusive
int KitDrawCircle(int x, int y, int r, uint32_t color, int fill);

int KitSetFontSize(int size);
int KitSetFontThickness(int thickness);
int KitSetFontType(int type);
// Opens the font of the settings above and renders its printable ASCII
// glyphs now rather than at their first drawing; -1 without a font.
int KitLoadFont();
int KitDrawString(int x, int y, const char* text, uint32_t color);

// Writes the 640x480 picture of the current target (the rectangle given,
// clipped to it) as a 24-bit BMP; 0 on success, -1 on failure (nothing is
// left behind half-written).
int SaveDrawScreen(int x1, int y1, int x2, int y2, const char* path, int type = KIT_IMAGE_BMP);
// The same as a new file (kit_create_file): KIT_SAVED, KIT_NAME_TAKEN when
// something has the name, KIT_NOT_SAVED on failure.
int kit_save_draw_screen_new(int x1, int y1, int x2, int y2, const char* path);

// ---------------------------------------------------------------- sound

// Loads a WAV (decoded into memory) or an Ogg Vorbis file (streamed from the
// file while it plays) with up to `buffers` simultaneous voices (1..3).
int KitLoadSound(const char* path, int buffers, int not_used);
int KitPlaySound(int handle, int type, int from_start);  // KIT_PLAY_*
int KitStopSound(int handle);                 // stops every voice of the sound
int KitIsSoundPlaying(int handle);            // 1 playing, 0 silent, -1 bad handle
int KitSetSoundVolume(int volume, int handle);  // 0 silent .. 255 full
int KitDeleteSound(int handle);
int KitDeleteAllSounds();
// Why KitInit found no sound device, on one line ("" when it found one, and
// in headless mode). Without one the sounds load and run silently.
const char* KitGetSoundError();

// ---------------------------------------------------------------- input

int KitGetKeyStateAll(char* keys);            // keys[256] by DirectInput scan code, 1 = down
int KitCheckKey(int scan_code);               // 1 down, 0 up
int KitGetMousePoint(int* x, int* y);         // pointer on the 640x480 picture
int KitSetMousePoint(int x, int y);           // puts the pointer on a picture point
int KitGetMouseButtons();                     // KIT_MOUSE_* bits
int KitGetMouseWheel(int reset);              // notches since the last reset, away from the user > 0
int KitGetPadInput(int pad);                  // KIT_PAD_INPUT_* directions, button n in bit n + 3
int KitGetPadAnalog(int* x, int* y, int pad); // left stick, -1000..1000 with a dead zone
int KitGetPadDirectInputState(int pad, KitDirectInputState* out);  // 0, or -1 without a pad
int KitGetPadXInputState(int pad, KitXInputState* out);            // 0, or -1 without a pad
// SDL scancode -> DirectInput scan code (0 for keys it does not have)
int kit_scan_code_from_sdl(int sdl_scancode);

// ---------------------------------------------------------------- files

// Opens a file for reading (paths are matched case-insensitively when not
// found as written). Gives a handle > 0, or 0 when the file cannot be opened;
// every read of handle 0 fails.
int KitFileOpen(const char* path, int not_used);
int KitFileClose(int handle);
// Reads one text line (ending in CR LF, LF or the end of the file) into buf,
// at most size - 1 characters plus the terminator; a longer line goes on in
// the next read. Gives the length (0 for an empty line), -1 at the end of the
// file or for a bad handle.
int KitFileReadLine(char* buf, int size, int handle);
int KitFileRead(void* buf, int size, int handle);  // bytes read, -1 for a bad handle
// A whole regular file in a malloc'ed buffer, with a 0 after its last byte
// (the caller frees it); *size is the file's size. Null when it cannot be
// read, is larger than max_size (known from the file's size before anything
// is read or allocated; a file that grows meanwhile is read no further than
// the size it had) or the game was asked to end while it was read (between
// its 4 MB pieces: a file of one piece is read whole, even once the game is
// ending).
uint8_t* kit_read_whole_file(const char* path, size_t max_size, size_t* size);

// Finds an existing file or folder, matching each path component without
// regard to case when the path is not found as written ('\' counts as '/').
// Writes the path found into out; false when there is none.
// Where several entries match a name in any case, a regular file (or a link
// to one) is taken before anything else: a player's "Screen.dat" beside a
// folder, FIFO or socket "SCREEN.DAT" is the file read and written.
// kit_resolve_folder_path asks for a folder instead.
bool kit_resolve_path(const char* path, char* out, size_t out_size);
bool kit_resolve_folder_path(const char* path, char* out, size_t out_size);
// The same for a file about to be written: the folders must exist (matched
// as above); the file name is matched if such a file exists, else kept.
bool kit_resolve_write_path(const char* path, char* out, size_t out_size);
// Each name not found as written lists its folder to match it in any case.
// A step that reads or writes many files of one folder holds the listings
// between these two calls: each folder is then listed once, at its first
// such name, and its later names are matched against that listing (a file
// or folder made there by the writes below is added to it). Holds nest; the
// last release forgets the listings.
void kit_hold_folder_listings();
void kit_release_folder_listings();
// fopen through the two resolvers above ("r..." modes find, others write).
// Reading opens regular files only: a folder, pipe or device is refused at
// once (a pipe would otherwise wait for a writer).
FILE* kit_fopen(const char* path, const char* mode);

// Results of the writes that keep an existing file: kit_create_file and
// kit_save_draw_screen_new.
enum { KIT_SAVED = 0, KIT_NAME_TAKEN = 1, KIT_NOT_SAVED = -1 };

// Every write of a file below that fails says so on stderr, one line naming
// the file and the reason, once per file in a run; the old file stays whole.

// Creates every missing folder on the way to a file (all but the path's last
// component; existing ones are matched as above). False when one cannot be
// made or a file stands in its place.
bool kit_make_parent_folders(const char* path);
// Replaces a file with the given bytes, or leaves the old one untouched and
// gives false: the bytes go to a temporary file of a fresh name beside it
// ("<name>.vexil-<pid>-<n>.tmp", created exclusively: nothing planted under
// that name is followed), which is flushed to the disk and renamed over the
// file. The folder must exist. The first write of a run into a folder removes
// the temporary files of that pattern there that no running process owns
// (left by a killed run); no other file is touched.
bool kit_replace_file(const char* path, const void* bytes, size_t length);
// The same for a file that must not replace anything: KIT_NAME_TAKEN, with
// nothing written and nothing said, when something already has the name (in
// any case, also one that appears while the file is written).
int kit_create_file(const char* path, const void* bytes, size_t length);

// ---------------------------------------------------------------- clock, random, date

int KitGetNowMs();                            // milliseconds, wraps at 2^31
// The frame wait: returns once at least frame_ms have passed since last_ms
// (differences taken modulo 2^31, so the wrap never stalls it), sleeping
// until about 2 ms before and polling the rest. Gives the clock reading at
// the end, to be kept as the next last_ms. Headless: moves the virtual clock.
int KitWaitFrame(int last_ms, int frame_ms);
int KitGetRand(int max);                      // 0..max inclusive, the kit's own generator
int KitSrand(int seed);
int KitGetDateTime(KitDateTime* out);         // local date and time

// ---------------------------------------------------------------- headless mode and test hooks

int KitSetHeadless(int on);                   // before KitInit
int KitIsHeadless();
int KitIsRunning();                          // 1 between KitInit and KitEnd
// The picture of a target (KIT_SCREEN_BACK or a screen handle): 0xXXRRGGBB
// pixels, pitch in pixels. Null for a bad handle.
const uint32_t* KitGetScreenPixels(int handle, int* pitch);
// Pixels of any image (0xAARRGGBB, alpha 0 transparent); for tests.
const uint32_t* KitGetImagePixels(int handle, int* w, int* h, int* pitch);
// Makes an image from pixels in memory (0xAARRGGBB, pitch in pixels); the
// transparent colour is applied as at load.
int KitCreateImageFromPixels(const uint32_t* pixels, int w, int h, int pitch);
// Decodes a PNG file into malloc'ed 0xAARRGGBB pixels, row after row (the
// caller frees them); null when it cannot be read. For tests.
uint32_t* KitReadPngPixels(const char* path, int* w, int* h);
// Where the picture is shown on the screen: x1, y1, x2, y2 in screen
// coordinates, and the screen size.
int KitGetPresentRect(int* x1, int* y1, int* x2, int* y2, int* screen_w, int* screen_h);
// Window pixel <-> picture point through the present rectangle.
void kit_window_to_picture(int wx, int wy, int* px, int* py);
void kit_picture_to_window(int px, int py, int* wx, int* wy);
int KitGetWindowSize(int* w, int* h);         // the window's pixel size (headless: the screen size)

// Scripted input; takes effect at the next KitProcessMessage.
void KitTestSetKey(int scan_code, int down);
void KitTestMoveMouse(int x, int y);          // picture coordinates
void KitTestSetMouseButton(int bits, int down);  // KIT_MOUSE_* bits
void KitTestWheel(int notches);
void KitTestSetPadConnected(int connected);
void KitTestSetPadButton(int button, int down);  // KIT_XINPUT_* index
void KitTestSetPadAxis(int axis, int value);  // 0 LX, 1 LY, 2 RX, 3 RY (-32768..32767), 4 LT, 5 RT (0..32767)
void KitTestQuit();                           // as if the window were closed
int KitTestFolderListings();                  // folders listed to match a name in any case, so far
long KitTestSweepLooks();                    // entries the writes' sweeps looked at, so far
long KitTestHeldNames();                     // names put in held folder listings, so far
void KitTestAdvanceClock(int ms);             // headless: moves the virtual clock (and the mixer)
void KitTestSetClock(int64_t ms);             // headless: sets the virtual clock's 64-bit count
// Mixes frames of stereo 16-bit samples at 44100 Hz from the playing sounds
// into out, as the audio device would (headless only).
void KitTestMix(int16_t* out, int frames);
