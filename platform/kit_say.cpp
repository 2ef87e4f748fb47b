// The game's one-line messages on stderr. A message never waits: stderr may
// be a pipe whose reader lives but does not read, a full socket or a
// terminal whose output is stopped (Ctrl-S), and a write that blocks there
// would hold up the game until someone reads. A message that cannot go at
// once is dropped.
//
// The open file description of stderr is shared with the shell and the rest
// of a pipeline, so it is never made non-blocking. A pipe or a terminal is
// written through a second, non-blocking open of the same file; a socket
// with a send that does not wait; a regular file or a device such as
// /dev/null plainly. Without /proc to open it again, a pipe or a terminal is
// written only when it says it takes a write at once.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include "platform/kit.h"

static void write_once(int fd, const char* bytes, size_t length)
{
    ssize_t w;
    do {
        w = write(fd, bytes, length);
    } while (w < 0 && errno == EINTR);
}

void KitSay(const char* format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(line, sizeof line - 1, format, args);
    va_end(args);
    if (n < 0) return;
    size_t length = (size_t)n < sizeof line - 2 ? (size_t)n : sizeof line - 2;  // cut to fit
    line[length++] = '\n';

    int saved_errno = errno;
    struct stat st;
    if (fstat(STDERR_FILENO, &st) != 0) {
        // closed: nothing to say it on
    } else if (S_ISSOCK(st.st_mode)) {
        send(STDERR_FILENO, line, length, MSG_DONTWAIT | MSG_NOSIGNAL);
    } else if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) {
        int fd = open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0) {
            write_once(fd, line, length);
            close(fd);
        } else if (errno != ENXIO) {  // ENXIO: a pipe with no reader
            struct pollfd p = {STDERR_FILENO, POLLOUT, 0};
            if (poll(&p, 1, 0) == 1 && (p.revents & POLLOUT))
                write_once(STDERR_FILENO, line, length);
        }
    } else {
        write_once(STDERR_FILENO, line, length);
    }
    errno = saved_errno;
}
