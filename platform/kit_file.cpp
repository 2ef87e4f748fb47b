// Files: the kit's read handles (lines and bytes) and the case-insensitive
// path resolution that every reader and writer of the game's files uses
// (the data was made on a system where file names have any case).
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/kit_internal.h"

enum { KIT_MAX_FILES = 32 };

struct KitFile {
    FILE* f;
    uint16_t generation;
};
static KitFile kit_files[KIT_MAX_FILES];

// ---------------------------------------------------------------- paths

// What a path component is looked for as. Several entries can match a name
// in any case (a player's "Screen.dat" beside a folder, a FIFO or a socket
// "screen.dat"): the last component of a file's path takes a regular file (or
// a link to one) first, a component on the way (or a folder asked for) takes
// a folder first. Failing that, the name as written, then the first entry of
// its name in any case.
enum Want { WANT_FILE, WANT_FOLDER };

static bool exists(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

static bool is_wanted(const std::string& p, Want want) {
    struct stat st;
    if (stat(p.c_str(), &st) != 0) return false;
    return want == WANT_FOLDER ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
}

static bool copy_out(const std::string& s, char* out, size_t out_size) {
    if (!out || s.size() + 1 > out_size) return false;
    memcpy(out, s.c_str(), s.size() + 1);
    return true;
}

// Folder listings. A name not found as written is looked for in its folder's
// listing, ignoring case. Without a hold each such name lists the folder
// again; a folder of many entries (a player's option/ with thousands of
// stray files) then costs a listing per file the game reads or writes. While
// a step of the game holds the listings (kit_hold_folder_listings), each
// folder is listed once, at its first name not found as written, and its
// later names are matched against that listing; what this process makes
// there meanwhile is added to it. KIT_HELD_FOLDERS folders are kept at a
// time; another replaces the one listed first.
enum { KIT_HELD_FOLDERS = 8 };

struct HeldListing {
    std::string folder;
    // lower case -> every entry of that name in any case, as on the disk,
    // in the order a walk of the folder finds them
    std::unordered_map<std::string, std::vector<std::string>> names;
};
static HeldListing kit_held[KIT_HELD_FOLDERS];
static int kit_held_count, kit_held_next;
static int kit_holds;
static int kit_listings_made;
static long kit_names_held;   // names put in held listings, for the tests

static std::string lower_case(const std::string& name) {
    std::string l = name;
    for (char& ch : l)
        if (ch >= 'A' && ch <= 'Z') ch = (char)(ch - 'A' + 'a');
    return l;
}

// The writes' temporary names are left out: the game never reads one, and
// a folder crowded with those of killed or running games would otherwise
// cost a held entry each, built and freed at every step that writes there.
static void add_name(HeldListing* l, const std::string& name) {
    if (kit_temp_owner(name.c_str()) >= 0) return;
    std::vector<std::string>& same = l->names[lower_case(name)];
    for (const std::string& n : same)
        if (n == name) return;
    same.push_back(name);
    kit_names_held++;
}

static HeldListing* find_held(const std::string& folder) {
    for (int i = 0; i < kit_held_count; i++)
        if (kit_held[i].folder == folder) return &kit_held[i];
    return nullptr;
}

static HeldListing* list_held(const std::string& folder) {
    if (HeldListing* l = find_held(folder)) return l;
    DIR* d = opendir(folder.c_str());
    if (!d) return nullptr;
    kit_listings_made++;
    HeldListing* l = &kit_held[kit_held_next];
    kit_held_next = (kit_held_next + 1) % KIT_HELD_FOLDERS;
    if (kit_held_count < KIT_HELD_FOLDERS) kit_held_count++;
    l->folder = folder;
    l->names.clear();
    while (struct dirent* e = readdir(d)) add_name(l, e->d_name);
    closedir(d);
    return l;
}

void kit_hold_folder_listings() { kit_holds++; }

void kit_release_folder_listings() {
    if (kit_holds > 0 && --kit_holds > 0) return;
    for (int i = 0; i < KIT_HELD_FOLDERS; i++) kit_held[i] = HeldListing{};
    kit_held_count = kit_held_next = 0;
}

void kit_note_made(const char* path) {
    if (kit_holds == 0 || !path) return;
    std::string p = path;
    size_t slash = p.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
    if (HeldListing* l = find_held(folder)) add_name(l, p.substr(slash + 1));
}

int KitTestFolderListings() { return kit_listings_made; }
long KitTestHeldNames() { return kit_names_held; }

// Finds a name in a folder: as written when that is of the kind wanted, else
// the first entry of that kind ignoring case, else any entry of the name
// (as written first). Empty when none.
static std::string match_entry(const std::string& dir, const std::string& name, Want want) {
    std::string base = dir.empty() ? "." : dir;
    auto path_of = [&](const std::string& n) { return dir.empty() ? n : dir + "/" + n; };
    if (is_wanted(path_of(name), want)) return name;
    std::vector<std::string> listed;
    if (kit_holds > 0) {
        if (HeldListing* l = list_held(base)) {
            auto found = l->names.find(lower_case(name));
            if (found != l->names.end()) listed = found->second;
        }
    } else if (DIR* d = opendir(base.c_str())) {
        kit_listings_made++;
        while (struct dirent* e = readdir(d)) {
            if (strcasecmp(e->d_name, name.c_str()) != 0) continue;
            listed.push_back(e->d_name);
            if (is_wanted(path_of(e->d_name), want)) break;
        }
        closedir(d);
    }
    for (const std::string& n : listed)
        if (is_wanted(path_of(n), want)) return n;
    if (exists(path_of(name))) return name;
    return listed.empty() ? std::string() : listed[0];
}

static std::string normalise(const char* path) {
    std::string p(path);
    for (char& ch : p)
        if (ch == '\\') ch = '/';
    return p;
}

// Resolves every component of p; the last one only when `last` is set, as
// a `want`.
static bool resolve(const std::string& p, bool last, Want want, std::string* result) {
    if (last ? is_wanted(p, want) : exists(p)) {
        *result = p;
        return true;
    }
    std::string dir;
    size_t i = 0;
    if (!p.empty() && p[0] == '/') {
        dir = "/";
        i = 1;
    }
    for (;;) {
        size_t slash = p.find('/', i);
        std::string comp = p.substr(i, slash == std::string::npos ? std::string::npos : slash - i);
        bool is_last = slash == std::string::npos;
        std::string name = comp;
        if (!comp.empty() && comp != "." && comp != ".." && (!is_last || last)) {
            name = match_entry(dir == "/" ? "/" : dir, comp, is_last ? want : WANT_FOLDER);
            if (name.empty()) return false;
        }
        if (dir.empty()) dir = name;
        else if (dir == "/") dir = "/" + name;
        else dir = dir + "/" + name;
        if (is_last) break;
        i = slash + 1;
    }
    *result = dir;
    return true;
}

static bool resolve_as(const char* path, Want want, char* out, size_t out_size) {
    if (!path || !*path) return false;
    std::string r;
    if (!resolve(normalise(path), true, want, &r)) return false;
    return copy_out(r, out, out_size);
}

bool kit_resolve_path(const char* path, char* out, size_t out_size) {
    return resolve_as(path, WANT_FILE, out, out_size);
}

bool kit_resolve_folder_path(const char* path, char* out, size_t out_size) {
    return resolve_as(path, WANT_FOLDER, out, out_size);
}

bool kit_resolve_write_path(const char* path, char* out, size_t out_size) {
    if (!path || !*path) return false;
    std::string p = normalise(path);
    std::string r;
    if (!resolve(p, false, WANT_FILE, &r)) return false;
    // The file itself: an existing one of any case, else the name as given.
    size_t slash = r.rfind('/');
    std::string dir = slash == std::string::npos ? "" : r.substr(0, slash);
    std::string name = slash == std::string::npos ? r : r.substr(slash + 1);
    if (!name.empty() && !is_wanted(r, WANT_FILE)) {
        std::string found = match_entry(dir.empty() && slash == 0 ? "/" : dir, name, WANT_FILE);
        if (!found.empty()) r = (slash == std::string::npos ? "" : r.substr(0, slash + 1)) + found;
    }
    return copy_out(r, out, out_size);
}

// Opens an existing regular file for reading. Anything else in its place is
// refused without waiting: opening a pipe would wait for a writer, and a
// device may never end.
static FILE* open_regular(const char* real, const char* mode) {
    int fd = open(real, (strchr(mode, '+') ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    FILE* f = fdopen(fd, mode);
    if (!f) close(fd);
    return f;
}

FILE* kit_fopen(const char* path, const char* mode) {
    if (!path || !mode) return nullptr;
    char real[4096];
    if (mode[0] == 'r')
        return kit_resolve_path(path, real, sizeof real) ? open_regular(real, mode) : nullptr;
    if (!kit_resolve_write_path(path, real, sizeof real)) return nullptr;
    FILE* f = fopen(real, mode);
    if (f) kit_note_made(real);
    return f;
}

// ---------------------------------------------------------------- read handles

static FILE* file_of(int handle) {
    if (handle <= 0) return nullptr;
    int i = handle & KIT_HANDLE_INDEX_MASK;
    int gen = (handle >> KIT_HANDLE_INDEX_BITS) & KIT_HANDLE_GEN_MASK;
    if (i >= KIT_MAX_FILES || !kit_files[i].f || kit_files[i].generation != gen) return nullptr;
    return kit_files[i].f;
}

int KitFileOpen(const char* path, int not_used) {
    if (!path || KitEndRequested()) return 0;
    for (int i = 0; i < KIT_MAX_FILES; i++) {
        if (kit_files[i].f) continue;
        FILE* f = kit_fopen(path, "rb");
        if (!f) return 0;
        struct stat st;
        if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
            fclose(f);
            return 0;
        }
        kit_files[i].f = f;
        return kit_make_handle(i, &kit_files[i].generation);
    }
    return 0;
}

int KitFileClose(int handle) {
    FILE* f = file_of(handle);
    if (!f) return -1;
    int i = handle & KIT_HANDLE_INDEX_MASK;
    fclose(f);
    kit_files[i].f = nullptr;
    kit_files[i].generation = (uint16_t)(kit_files[i].generation + 1);
    if (kit_files[i].generation == 0) kit_files[i].generation = 1;
    return 0;
}

void kit_files_close_all() {
    for (int i = 0; i < KIT_MAX_FILES; i++) {
        if (!kit_files[i].f) continue;
        fclose(kit_files[i].f);
        kit_files[i].f = nullptr;
        kit_files[i].generation = (uint16_t)(kit_files[i].generation + 1);
        if (kit_files[i].generation == 0) kit_files[i].generation = 1;
    }
}

// Consumes a line end (LF, CR LF or a lone CR) if one comes next.
static void skip_line_end(FILE* f) {
    int ch = getc(f);
    if (ch == '\r') {
        int next = getc(f);
        if (next != '\n' && next != EOF) ungetc(next, f);
    } else if (ch != '\n' && ch != EOF) {
        ungetc(ch, f);
    }
}

int KitFileReadLine(char* buf, int size, int handle) {
    FILE* f = file_of(handle);
    if (!f || !buf || size <= 0) return -1;
    int ch = getc(f);
    if (ch == EOF) {
        buf[0] = 0;
        return -1;
    }
    ungetc(ch, f);
    int n = 0;
    while (n < size - 1) {
        ch = getc(f);
        if (ch == EOF) break;
        if (ch == '\n') break;
        if (ch == '\r') {
            int next = getc(f);
            if (next != '\n' && next != EOF) ungetc(next, f);
            break;
        }
        buf[n++] = (char)ch;
    }
    // A line cut at the buffer's size loses no empty line to its line end.
    if (n == size - 1) skip_line_end(f);
    buf[n] = 0;
    return n;
}

int KitFileRead(void* buf, int size, int handle) {
    FILE* f = file_of(handle);
    if (!f || (!buf && size > 0) || size < 0) return -1;
    return (int)fread(buf, 1, (size_t)size, f);
}

// ---------------------------------------------------------------- whole files

// A large file on a slow disk takes seconds to read: it is read a piece at a
// time, and a request to end the game gives the read up between pieces. The
// first piece is always read: a small file (a setting, the store) is read
// whole even once the game is ending, since the game writes it back as it
// ends, and defaults would then replace what the player had.
constexpr size_t KIT_READ_PIECE = 4 << 20;

uint8_t* kit_read_whole_file(const char* path, size_t max_size, size_t* size) {
    FILE* f = kit_fopen(path, "rb");
    if (!f) return nullptr;
    struct stat st;
    uint8_t* data = nullptr;
    if (fstat(fileno(f), &st) == 0 && st.st_size >= 0 && (uint64_t)st.st_size <= max_size) {
        size_t n = (size_t)st.st_size;
        data = (uint8_t*)malloc(n + 1);
        for (size_t done = 0; data && done < n;) {
            size_t piece = n - done < KIT_READ_PIECE ? n - done : KIT_READ_PIECE;
            if ((done > 0 && KitEndRequested()) || fread(data + done, 1, piece, f) != piece) {
                free(data);
                data = nullptr;
            }
            done += piece;
        }
        if (data) data[n] = 0;
        *size = n;
    }
    fclose(f);
    return data;
}
