// The WinSock stand-in: start-up is bookkeeping only; sockets are descriptors.
#include "platform/winsock.h"

#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

// Keeps one process-wide mode that each start-up reads afresh, so a test changes only the
// start-ups that come after it.
static plat_winsock_mode g_mode = PLAT_WINSOCK_GRANT;

int plat_wsa_startup(unsigned short /*requested*/, unsigned short* granted) {
  if (g_mode == PLAT_WINSOCK_REFUSE) return 10091;  // "network subsystem unavailable"
  // Both bytes are alike, so 0x0101 reads as 1.1 and 0x0202 as 2.2.
  if (granted) *granted = (g_mode == PLAT_WINSOCK_OTHER_VERSION) ? 0x0202 : 0x0101;
  return 0;
}

int plat_wsa_cleanup() { return 0; }

void plat_winsock_set_mode(plat_winsock_mode mode) { g_mode = mode; }

int plat_close_socket(int socket) { return close(socket) == 0 ? 0 : -1; }

int plat_wait_socket_input(int socket, const char* prefix) {
  // FD_SET outside 0 to FD_SETSIZE - 1 would write beyond the set.
  if (socket < 0 || socket >= FD_SETSIZE) {
    errno = EBADF;
    std::perror(prefix);
    return -1;
  }
  for (;;) {
    // select overwrites the set, so a wait repeated after a signal needs it rebuilt.
    fd_set in;
    FD_ZERO(&in);
    FD_SET(socket, &in);
    int r = select(socket + 1, &in, nullptr, nullptr, nullptr);
    if (r > 0) return 0;
    if (r < 0 && errno == EINTR) continue;
    std::perror(prefix);
    return -1;
  }
}
